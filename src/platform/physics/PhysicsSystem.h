#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/BlockPool.h"
#include "platform/core/FrameSystem.h"

namespace engine {

class RigidBody;

// Integrates, once per fixed step, the world's dynamic rigid bodies that have something to do at
// that step; the others fly on in closed form and kinematic ones are not seen at all. Bodies
// never touch one another, so their order in the list does not matter.
class PhysicsSystem : public FrameSystem {
 public:
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // metres per second squared

  void PhysicsStep(World& world, float dt) override;

  // Called by RigidBody when the next step must integrate it: it has just become dynamic, was
  // moved, or has forces to apply. Adding a body already on the list, or removing one that is
  // not, does nothing.
  void Add(RigidBody& body);
  void Remove(RigidBody& body);

  // The bodies the next step integrates.
  std::size_t BodyCount() const { return bodies_.size(); }
  // Steps done since the world began: the clock of the bodies in flight.
  std::int64_t StepsDone() const { return stepsDone_; }

 private:
  bool Holds(const RigidBody& body) const;

  PooledVector<RigidBody*> bodies_;  // pooled, as the scheduler's list
  std::int64_t stepsDone_ = 0;
};

}  // namespace engine
