#include "platform/physics/PhysicsSystem.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"

namespace engine {

void ParentPlacement::Refresh(const Transform& parent) {
  of = &parent;
  const glm::mat4 toLocal = glm::affineInverse(parent.localToWorldMatrix());
  toLocalTurn = glm::mat3(toLocal);
  toLocalOffset = glm::vec3(toLocal[3]);
  inverseRotation = glm::inverse(parent.rotation());
}

void PhysicsSystem::PhysicsStep(World&, float dt) {
  ParentPlacement parentCache;
  for (RigidBody* body : bodies_) body->Step(dt, gravity, parentCache);
}

void PhysicsSystem::Add(RigidBody& body) {
  if (Holds(body)) return;
  body.systemIndex_ = bodies_.size();
  bodies_.push_back(&body);
}

bool PhysicsSystem::Holds(const RigidBody& body) const {
  return body.systemIndex_ < bodies_.size() && bodies_[body.systemIndex_] == &body;
}

void PhysicsSystem::Remove(RigidBody& body) {
  if (!Holds(body)) return;
  const std::size_t index = body.systemIndex_;
  // Swap-remove: the order of independent bodies is free.
  bodies_[index] = bodies_.back();
  bodies_[index]->systemIndex_ = index;
  bodies_.pop_back();
}

}  // namespace engine
