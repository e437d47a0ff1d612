#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/FrameSystem.h"

namespace engine {

class RigidBody;
class Transform;

// What turns a world placement into one local to a parent, worked out once for all the bodies
// below that parent in one step: the slices of a ring share it and sit side by side in the list.
struct ParentPlacement {
  const Transform* of = nullptr;
  glm::mat3 toLocalTurn{1.0f};  // a world point p is toLocalTurn * p + toLocalOffset locally
  glm::vec3 toLocalOffset{0.0f};
  glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Refresh(const Transform& parent);
};

// Integrates the world's enabled dynamic rigid bodies once per fixed step; kinematic ones are
// not on its list at all. Bodies never touch one another, so their order in the list does not
// matter.
class PhysicsSystem : public FrameSystem {
 public:
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // metres per second squared

  void PhysicsStep(World& world, float dt) override;

  // Called by RigidBody when it is enabled or disabled, or turns dynamic or kinematic. Adding a
  // body already on the list, or removing one that is not, does nothing.
  void Add(RigidBody& body);
  void Remove(RigidBody& body);

  // The dynamic bodies integrated each step.
  std::size_t BodyCount() const { return bodies_.size(); }

 private:
  bool Holds(const RigidBody& body) const;

  std::vector<RigidBody*> bodies_;
};

}  // namespace engine
