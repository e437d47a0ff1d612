#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/BlockPool.h"

namespace engine {
class World;
}

namespace brelloq {

class IngameManager;
class StackController;

// Slice centres in the thread's pooled blocks: the autoplayer of each new attempt reuses the
// last one's, and a frame of play allocates nothing.
using SliceCentreList = engine::PooledVector<glm::vec3>;

// What the autoplayer sees of the tower: the standing rings from the top down, and how far the
// pillar turned in the last frame. Rings only ever leave the tower within one level, so the
// list is taken once per level and a cursor skips the broken ones.
class TowerWatch {
 public:
  // Call once per frame, after the frame's motion. True when a new level has started.
  bool Refresh(engine::World& world, const IngameManager& manager);

  // The standing ring `below` rings under the highest one; null past the last ring.
  StackController* Standing(std::size_t below) const;
  StackController* Top() const { return Standing(0); }
  StackController* BelowTop() const { return Standing(1); }
  // Degrees of yaw the rings turned in the last frame.
  float YawStep() const { return yawStep_; }
  // The centres of a standing ring's slice boxes in the ring's own frame, in slice order. The
  // slices keep their places on a ring until it breaks, so each ring's are worked out once.
  std::span<const glm::vec3> SliceCentres(const StackController& ring);
  // The same centres turned into world axes, about the ring's pivot, which `pivot` receives.
  void WorldSliceCentres(const StackController& ring, SliceCentreList& centres, glm::vec3& pivot);

 private:
  void TakeRings(engine::World& world);
  // Appends the ring's slice centres to `centres`.
  static void AddSliceCentres(const StackController& ring, SliceCentreList& centres);

  std::weak_ptr<const void> level_;      // the life of the manager whose tower the list holds
  // Standing at the level start, highest first.
  engine::PooledVector<StackController*> rings_;
  std::size_t first_ = 0;                // rings_[first_] is the highest one still standing
  // This level's slice centres, ring after ring as they were first asked for, and where each
  // ring's begin (indexed as rings_; kNotTaken before they are asked for).
  static constexpr std::size_t kNotTaken = static_cast<std::size_t>(-1);
  SliceCentreList sliceCentres_;
  engine::PooledVector<std::size_t> centresAt_;
  SliceCentreList otherCentres_;  // a ring that is not in the list's
  float lastYaw_ = 0;
  float yawStep_ = 0;
  bool hasYaw_ = false;
};

}  // namespace brelloq
