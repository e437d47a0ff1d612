#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/BlockPool.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FlatQueue.h"
#include "platform/render/Material.h"

namespace engine {

class TrailSystem;

// A ribbon behind a moving object. TrailSystem records the object's world position before each
// render; each point lives `time` seconds of game time. The renderer draws a camera-facing strip
// through points() (oldest first), using WidthAt/ColorAt of each point's Age. A point is left
// behind each time the object has moved minVertexDistance from the last one; in between, the
// newest point follows the object. No two neighbouring points coincide.
class TrailRenderer : public Component {
 public:
  struct Point {
    glm::vec3 position{0.0f};  // world
    double birth = 0;          // game time the point was placed (or last moved, for the newest)
  };

  float time = 0.5f;  // seconds a point lives
  float startWidth = 0.25f;  // world units at the newest point
  float endWidth = 0.0f;     // ... and at the oldest possible one (age == time)
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;  // world units between left-behind points
  // Null: an untextured alpha-blended strip.
  std::shared_ptr<Material> sharedMaterial;

  const FlatQueue<Point, BlockAllocator<Point>>& points() const { return points_; }
  void Clear();

  // 0 at birth, 1 when the point is about to expire.
  float Age(const Point& point) const;
  float WidthAt(float age) const;
  Color ColorAt(float age) const;

  // Drops expired points and records the object's world position at game time `now`.
  void Record(double now);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Keeps its buffer, from the thread's pooled blocks: recording allocates nothing in play.
  FlatQueue<Point, BlockAllocator<Point>> points_;
  bool headLoose_ = false;         // points_.back() follows the object and is not left behind yet
  TrailSystem* system_ = nullptr;  // where Awake registered this trail
};

}  // namespace engine
