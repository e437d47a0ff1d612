#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

namespace {

// Keeps a zero mass or a box flat in two directions from dividing by zero.
constexpr float kMinMass = 1e-7f;
constexpr float kMinInertia = 1e-9f;

// Turns the orientation by the spin over dt exactly (axis and angle), so that fast-spinning
// slices keep their rate however far they turn in one step. The turn is the quaternion
// (cos h, sin(h)/h x spin dt/2) with h = |spin| dt / 2; below a radian both come from their
// series in h^2 (error under 3e-7), with no square root, division or trigonometry. Capped spins
// over a fixed step stay below h^2 = 0.01, where three terms are as exact.
glm::quat Rotate(glm::quat rotation, glm::vec3 spin, float dt) {
  const float h2 = glm::dot(spin, spin) * (0.25f * dt * dt);
  if (h2 == 0) return rotation;
  float cosH = 0;
  float sinHOverH = 0;
  if (h2 < 0.01f) {
    cosH = 1 - h2 * 0.5f * (1 - h2 * (1.0f / 12));
    sinHOverH = 1 - h2 * (1.0f / 6) * (1 - h2 * (1.0f / 20));
  } else if (h2 < 1) {
    cosH = 1 - h2 * 0.5f * (1 - h2 * (1.0f / 12) * (1 - h2 * (1.0f / 30) * (1 - h2 * (1.0f / 56))));
    sinHOverH = 1 - h2 * (1.0f / 6) * (1 - h2 * (1.0f / 20) * (1 - h2 * (1.0f / 42) * (1 - h2 * (1.0f / 72))));
  } else {
    const float h = std::sqrt(h2);
    cosH = std::cos(h);
    sinHOverH = std::sin(h) / h;
  }
  const glm::vec3 axis = spin * (0.5f * dt * sinHOverH);
  const glm::quat turned = glm::quat(cosH, axis.x, axis.y, axis.z) * rotation;
  // Both factors are unit quaternions, so the product is off by rounding only: one Newton step
  // towards unit length keeps it there without a square root.
  return turned * (0.5f * (3.0f - glm::dot(turned, turned)));
}

}  // namespace

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  // Either way the body starts afresh: a kinematic one at rest, a dynamic one from where its
  // transform was carried meanwhile.
  Stop();
  kinematic_ = kinematic;
  // Only dynamic bodies take part in the step; a tower holds thousands of kinematic slices.
  if (!system_ || !isActiveAndEnabled()) return;
  if (kinematic_) {
    system_->Remove(*this);
  } else {
    system_->Add(*this);
  }
}

glm::vec3 RigidBody::inertiaTensor() const {
  const glm::vec3 s2 = boxSize * boxSize;
  return (std::max(mass, kMinMass) / 12.0f) * glm::vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y);
}

glm::vec3 RigidBody::worldCenterOfMass() const {
  return transform().position() + transform().rotation() * centerOfMass;
}

void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
  if (kinematic_) return;
  (mode == ForceMode::Impulse ? pendingImpulse_ : pendingForce_) += force;
  hasPending_ = true;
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
}

void RigidBody::OnEnable() {
  if (!system_) system_ = &world().System<PhysicsSystem>();
  if (!kinematic_) system_->Add(*this);
}

void RigidBody::OnDisable() {
  system_->Remove(*this);
  // A body that leaves the scene comes back at rest.
  Stop();
}

void RigidBody::Stop() {
  velocity_ = angularVelocity_ = glm::vec3(0.0f);
  pendingImpulse_ = pendingAngularImpulse_ = pendingForce_ = pendingTorque_ = glm::vec3(0.0f);
  hasPending_ = false;
  placementWritten_ = false;
}

bool RigidBody::HoldsWrittenPlacement(const Transform& placement) const {
  return placementWritten_ && placement.parent() == writtenParent_ &&
         placement.localPosition() == writtenLocalPosition_ && placement.localRotation() == writtenLocalRotation_;
}

void RigidBody::ApplyPending(float dt) {
  if (mass != inverseMassOf_ || boxSize != inverseBoxOf_) {
    inverseMassOf_ = mass;
    inverseBoxOf_ = boxSize;
    inverseMass_ = 1.0f / std::max(mass, kMinMass);
    inverseInertia_ = 1.0f / glm::max(inertiaTensor(), glm::vec3(kMinInertia));
  }
  velocity_ += (pendingImpulse_ + pendingForce_ * dt) * inverseMass_;
  // The inertia is diagonal in the body's axes: take the angular impulse there and back.
  const glm::vec3 angularImpulse = pendingAngularImpulse_ + pendingTorque_ * dt;
  angularVelocity_ += rotation_ * (inverseInertia_ * (glm::conjugate(rotation_) * angularImpulse));
  pendingImpulse_ = pendingAngularImpulse_ = pendingForce_ = pendingTorque_ = glm::vec3(0.0f);
  hasPending_ = false;
}

void RigidBody::Step(float dt, glm::vec3 gravity, ParentPlacement& parentCache) {
  Transform& placement = transform();
  if (!HoldsWrittenPlacement(placement)) {
    rotation_ = placement.rotation();
    center_ = placement.position() + rotation_ * centerOfMass;
  }
  if (hasPending_) ApplyPending(dt);
  if (useGravity) velocity_ += gravity * dt;
  // v / (1 + drag dt) for both, sharing one division.
  const float linearDivisor = 1.0f + drag * dt;
  const float angularDivisor = 1.0f + angularDrag * dt;
  const float both = 1.0f / (linearDivisor * angularDivisor);
  velocity_ *= angularDivisor * both;
  angularVelocity_ *= linearDivisor * both;
  const float cap = std::max(maxAngularVelocity, 0.0f);
  const float spin2 = glm::dot(angularVelocity_, angularVelocity_);
  if (spin2 > cap * cap) angularVelocity_ *= cap / std::sqrt(spin2);

  center_ += velocity_ * dt;
  rotation_ = Rotate(rotation_, angularVelocity_, dt);

  // Back to the transform's local terms, as Transform::SetPosition and SetRotation would.
  const glm::vec3 position = center_ - rotation_ * centerOfMass;
  writtenParent_ = placement.parent();
  if (writtenParent_) {
    if (parentCache.of != writtenParent_) parentCache.Refresh(*writtenParent_);
    writtenLocalPosition_ = parentCache.toLocalTurn * position + parentCache.toLocalOffset;
    writtenLocalRotation_ = parentCache.inverseRotation * rotation_;
  } else {
    writtenLocalPosition_ = position;
    writtenLocalRotation_ = rotation_;
  }
  placement.SetLocalPosition(writtenLocalPosition_);
  placement.SetLocalRotation(writtenLocalRotation_);
  placementWritten_ = true;
  // This body has just moved its children: the cached parent may be one of them.
  if (placement.childCount() > 0) parentCache.of = nullptr;
}

}  // namespace engine
