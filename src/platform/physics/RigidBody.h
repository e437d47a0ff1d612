#pragma once

#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace engine {

class PhysicsSystem;

struct ParentPlacement;

// How an added force acts: spread over one physics step, or all at once.
enum class ForceMode {
  Force,    // newtons (or newton-metres): the change is force / mass (or inertia) x step length
  Impulse,  // newton-seconds: an instant change of momentum (or spin)
};

// A free rigid body: gravity, drag, forces and torques, no contacts. A kinematic body is left
// where its transform puts it; a dynamic one is integrated by the PhysicsSystem each fixed step,
// which writes the object's world position and rotation. Forces added between steps act at the
// next step, on top of whatever velocity was set in between. A dynamic body is free: setting its
// own transform moves it, but a moving parent does not carry it along.
class RigidBody : public Component {
 public:
  float mass = 1;             // kilograms
  float drag = 0;             // 1/s: each step the speed is divided by 1 + drag x step length
  float angularDrag = 0.05f;  // 1/s: the same for the spin
  // Radians per second; each step clamps the spin to it, so a hard push off the centre tumbles a
  // light slice instead of blurring it. The usual default of free-body engines.
  float maxAngularVelocity = 7;
  bool useGravity = true;
  // Full extents of the solid box that gives the inertia, centred on the centre of mass; in the
  // body's own axes, metres, the object's scale not applied.
  glm::vec3 boxSize{1.0f};
  // Offset of the centre of mass from the object's position, in the object's rotated axes
  // (unscaled). A slice whose pivot is its ring's centre puts it at the middle of its mesh.
  glm::vec3 centerOfMass{0.0f};

  bool isKinematic() const { return kinematic_; }
  // Becoming kinematic stops the body: its velocities and the pending forces are dropped.
  void SetKinematic(bool kinematic);

  // Metres per second, world axes: the velocity of the centre of mass.
  glm::vec3 velocity() const { return velocity_; }
  void SetVelocity(glm::vec3 velocity) { velocity_ = velocity; }
  // Radians per second about the world axes through the centre of mass.
  glm::vec3 angularVelocity() const { return angularVelocity_; }

  // The diagonal of the solid box's inertia tensor in the body's axes, kg m^2.
  glm::vec3 inertiaTensor() const;
  glm::vec3 worldCenterOfMass() const;

  // Forces on kinematic bodies are ignored, as nothing integrates them.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // Pushes at a world point: the part of the push off the centre of mass turns the body.
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  // World axes, through the centre of mass.
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;

  // One fixed step of a dynamic body: the pending forces, gravity, drag, then the new placement.
  void Step(float dt, glm::vec3 gravity, ParentPlacement& parentCache);
  void ApplyPending(float dt);
  // Whether the transform still holds what the last step wrote; if not, it was moved (or the
  // body has just become dynamic) and the step starts from the transform again.
  bool HoldsWrittenPlacement(const Transform& placement) const;
  void Stop();

  PhysicsSystem* system_ = nullptr;  // the world's, found at the first enable
  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  // Gathered between steps, world axes.
  glm::vec3 pendingImpulse_{0.0f};
  glm::vec3 pendingAngularImpulse_{0.0f};
  glm::vec3 pendingForce_{0.0f};
  glm::vec3 pendingTorque_{0.0f};
  bool hasPending_ = false;

  // The world placement the body integrates, and what it last wrote into its transform.
  glm::vec3 center_{0.0f};  // world centre of mass
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  const Transform* writtenParent_ = nullptr;
  glm::vec3 writtenLocalPosition_{0.0f};
  glm::quat writtenLocalRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool placementWritten_ = false;

  // Divisions are dear: the inverses are redone only when mass or box change.
  float inverseMassOf_ = -1;
  glm::vec3 inverseBoxOf_{-1.0f};
  float inverseMass_ = 1;
  glm::vec3 inverseInertia_{1.0f};

  bool kinematic_ = false;
  std::size_t systemIndex_ = 0;  // the body's place in its PhysicsSystem's list while enabled
};

}  // namespace engine
