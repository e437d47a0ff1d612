#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/RigidBody.h"

namespace engine {

// Each body integrated here flies on by itself afterwards, until something pushes it again.
void PhysicsSystem::PhysicsStep(World&, float dt) {
  for (RigidBody* body : bodies_) body->Step(dt, gravity, stepsDone_);
  bodies_.clear();
  ++stepsDone_;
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
