/*
 * Keeps a trail as points with the oldest in front and turns a point's age into width and colour.
 * Awake registers it with the world's TrailSystem, and OnDestroy takes it out again. Record drops
 * expired points in front and adds new ones at the back.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/TrailSystem.h"

namespace engine {

namespace {

float Mix(float from, float to, float f) { return from + (to - from) * f; }

}  // namespace

float TrailRenderer::Age(const Point& point) const {
  // Also keeps the division below from dividing by zero.
  if (time <= 0.0f) return 1.0f;
  const double age = (world().time().time - point.birth) / time;
  return static_cast<float>(std::clamp(age, 0.0, 1.0));
}

float TrailRenderer::WidthAt(float age) const { return Mix(startWidth, endWidth, std::clamp(age, 0.0f, 1.0f)); }

Color TrailRenderer::ColorAt(float age) const {
  const float f = std::clamp(age, 0.0f, 1.0f);
  return {Mix(startColor.r, endColor.r, f), Mix(startColor.g, endColor.g, f), Mix(startColor.b, endColor.b, f),
          Mix(startColor.a, endColor.a, f)};
}

void TrailRenderer::Clear() {
  points_.clear();
  headLoose_ = false;
}

void TrailRenderer::Record(double now) {
  // Removed before measuring; otherwise slow movement would be measured from the head and never
  // add up to minVertexDistance.
  if (headLoose_) points_.pop_back();
  headLoose_ = false;
  while (!points_.empty() && now - points_.front().birth > time) points_.pop_front();
  const glm::vec3 position = transform().position();
  // An empty trail counts as a full step, so its first point is fixed, not loose.
  const float step = points_.empty() ? minVertexDistance : glm::distance(points_.back().position, position);
  if (step <= 0.0f && !points_.empty()) return;
  // Closer than minVertexDistance to the last point left behind: a loose head that follows the
  // object and is replaced next time.
  headLoose_ = step < minVertexDistance;
  points_.push_back({position, now});
}

void TrailRenderer::Awake() {
  system_ = &world().System<TrailSystem>();
  system_->Add(*this);
}

// Enabled again, the trail starts afresh instead of joining its old points.
void TrailRenderer::OnDisable() { Clear(); }

void TrailRenderer::OnDestroy() {
  if (system_) system_->Remove(*this);
  system_ = nullptr;
}

}  // namespace engine
