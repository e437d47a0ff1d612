#include "tools/autoplay/TowerWatch.h"

#include <algorithm>
#include <cmath>

#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackController.h"
#include "platform/World.h"

namespace brelloq {

namespace {

bool IsStanding(const StackController& ring) { return ring.isActiveAndEnabled() && !ring.IsShattered(); }

// The turn from `from` to `to` in degrees, the short way round: (-180, 180].
float YawDifference(float from, float to) {
  float step = std::fmod(to - from, 360.0f);
  if (step > 180) step -= 360;
  if (step <= -180) step += 360;
  return step;
}

}  // namespace

void TowerWatch::Refresh(engine::World& world, const IngameManager& manager) {
  const std::shared_ptr<const void> level = manager.LifeToken().lock();
  if (level_.lock() != level) {
    level_ = level;
    TakeRings(world);
  }
  while (first_ < rings_.size() && !IsStanding(*rings_[first_])) ++first_;
  const StackController* top = Top();
  if (!top || !top->transform().parent()) {
    hasYaw_ = false;
    return;
  }
  const float yaw = top->transform().parent()->eulerAngles().y;
  yawStep_ = hasYaw_ ? YawDifference(lastYaw_, yaw) : 0;
  lastYaw_ = yaw;
  hasYaw_ = true;
}

StackController* TowerWatch::Standing(std::size_t offset) const {
  const std::size_t index = first_ + offset;
  return index < rings_.size() ? rings_[index] : nullptr;
}

void TowerWatch::TakeRings(engine::World& world) {
  rings_.clear();
  for (StackController* ring : world.FindObjectsOfType<StackController>()) {
    if (IsStanding(*ring)) rings_.push_back(ring);
  }
  std::stable_sort(rings_.begin(), rings_.end(), [](const StackController* a, const StackController* b) {
    return a->transform().position().y > b->transform().position().y;
  });
  first_ = 0;
  hasYaw_ = false;
}

}  // namespace brelloq
