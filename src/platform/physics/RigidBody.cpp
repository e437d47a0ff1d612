#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {

// Keeps a zero mass or a box flat in two directions from dividing by zero.
constexpr float kMinMass = 1e-7f;
constexpr float kMinInertia = 1e-9f;

}  // namespace

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  // Either way the body starts afresh: a kinematic one at rest, a dynamic one from where its
  // transform was carried meanwhile.
  Stop();
  kinematic_ = kinematic;
  // A tower holds thousands of kinematic slices: the step never sees them.
  if (kinematic_) {
    if (system_) system_->Remove(*this);
  } else {
    Push();
  }
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
  Settle();
  CatchUp();
  flight_.velocity = velocity;
}

glm::vec3 RigidBody::inertiaTensor() const {
  const glm::vec3 s2 = boxSize * boxSize;
  return (std::max(mass, kMinMass) / 12.0f) * glm::vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
  // In flight the centre is the flight's own, with no round trip through the transform.
  if (transform().IsDriven()) return Now().center;
  return transform().position() + transform().rotation() * centerOfMass;
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
  if (kinematic_) return;
  (mode == ForceMode::Impulse ? pendingImpulse_ : pendingForce_) += force;
  hasPending_ = true;
  Push();
}

void RigidBody::AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
  if (kinematic_) return;
  AddForce(force, mode);
  AddTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (kinematic_) return;
  (mode == ForceMode::Impulse ? pendingAngularImpulse_ : pendingTorque_) += torque;
  hasPending_ = true;
  Push();
}

void RigidBody::OnEnable() {
  if (!system_) system_ = &world().System<PhysicsSystem>();
  if (!kinematic_) Push();
}

void RigidBody::OnDisable() {
  system_->Remove(*this);
  // A body that leaves the scene comes back at rest.
  Stop();
}

void RigidBody::Push() {
  Settle();
  if (!system_ || !isActiveAndEnabled()) return;
  // Pushed while in flight: the push acts on the flight as it stands now.
  CatchUp();
  system_->Add(*this);
}

void RigidBody::Stop() {
  // The transform keeps the placement it has reached, worked out only if it is read before it
  // is set.
  if (transform().IsDriven()) {
    if (!resting_) restingStep_ = StepsDone();
    resting_ = true;
  } else {
    flight_.velocity = flight_.spin = glm::vec3(0.0f);
  }
  pendingImpulse_ = pendingAngularImpulse_ = pendingForce_ = pendingTorque_ = glm::vec3(0.0f);
  hasPending_ = false;
  fromTransform_ = true;
  drivenStep_ = -1;
}

std::int64_t RigidBody::StepsDone() const { return system_ ? system_->StepsDone() : flightStep_; }

// A body waiting to take its placement from the transform is not in flight yet: it keeps its
// velocities until its step.
FreeFlight RigidBody::Now() const {
  if (resting_) {
    FreeFlight reached = flight_.After(restingStep_ - flightStep_);
    reached.velocity = reached.spin = glm::vec3(0.0f);
    return reached;
  }
  return fromTransform_ ? flight_ : flight_.After(StepsDone() - flightStep_);
}

void RigidBody::Settle() {
  if (!resting_) return;
  transform().DropDriver();
  resting_ = false;
  flight_.velocity = flight_.spin = glm::vec3(0.0f);
}

void RigidBody::CatchUp() {
  flight_ = Now();
  flightStep_ = StepsDone();
}

void RigidBody::ApplyPending(float dt) {
  if (mass != inverseMassOf_ || boxSize != inverseBoxOf_) {
    inverseMassOf_ = mass;
    inverseBoxOf_ = boxSize;
    inverseMass_ = 1.0f / std::max(mass, kMinMass);
    inverseInertia_ = 1.0f / glm::max(inertiaTensor(), glm::vec3(kMinInertia));
  }
  flight_.velocity += (pendingImpulse_ + pendingForce_ * dt) * inverseMass_;
  // The inertia is diagonal in the body's axes: take the angular impulse there and back.
  const glm::quat rotation = flight_.rotation;
  const glm::vec3 angularImpulse = pendingAngularImpulse_ + pendingTorque_ * dt;
  flight_.spin += rotation * (inverseInertia_ * (glm::conjugate(rotation) * angularImpulse));
  pendingImpulse_ = pendingAngularImpulse_ = pendingForce_ = pendingTorque_ = glm::vec3(0.0f);
  hasPending_ = false;
}

void RigidBody::Step(float dt, glm::vec3 gravity, std::int64_t step) {
  Settle();
  if (fromTransform_) {
    const Transform& placement = transform();
    flight_.rotation = placement.rotation();
    flight_.center = placement.position() + flight_.rotation * centerOfMass;
    flightStep_ = step;
    fromTransform_ = false;
  }
  flight_.TakeFactors(drag, angularDrag, maxAngularVelocity, useGravity ? gravity : glm::vec3(0.0f), dt);
  if (hasPending_) ApplyPending(dt);
  flight_.Step();
  flightStep_ = step + 1;
  drivenStep_ = -1;
  if (!transform().IsDriven()) transform().SetDriver(*this);
}

// Back to the transform's local terms, as Transform::SetPosition and SetRotation would.
LocalPlacement RigidBody::DrivenPlacement(const Transform& placement) {
  const std::int64_t now = StepsDone();
  if (drivenStep_ != now) {
    const FreeFlight flight = Now();
    drivenRotation_ = flight.rotation;
    drivenPosition_ = flight.center - flight.rotation * centerOfMass;
    drivenStep_ = now;
  }
  const Transform* parent = placement.parent();
  if (!parent) return {drivenPosition_, drivenRotation_};
  const glm::mat4 toLocal = glm::affineInverse(parent->localToWorldMatrix());
  return {glm::mat3(toLocal) * drivenPosition_ + glm::vec3(toLocal[3]),
          glm::inverse(parent->rotation()) * drivenRotation_};
}

// Set from outside: the next step starts from the transform, with the velocities reached. A
// resting body is at rest from now on, and no step is due.
void RigidBody::DriverReleased() {
  if (resting_) {
    resting_ = false;
    flight_.velocity = flight_.spin = glm::vec3(0.0f);
    return;
  }
  CatchUp();
  fromTransform_ = true;
  drivenStep_ = -1;
  system_->Add(*this);
}

}  // namespace engine
