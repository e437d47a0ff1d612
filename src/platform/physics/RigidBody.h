#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/FreeFlight.h"

namespace engine {

class PhysicsSystem;

// How an added force acts: spread over one physics step, or all at once.
enum class ForceMode {
  Force,    // newtons (or newton-metres): the change is force / mass (or inertia) x step length
  Impulse,  // newton-seconds: an instant change of momentum (or spin)
};

// A free rigid body: gravity, drag, forces and torques, no contacts. A kinematic body is left
// where its transform puts it; a dynamic one is moved by the physics each fixed step, and drives
// its object's world position and rotation. Forces added between steps act at the next step, on
// top of whatever velocity was set in between. A dynamic body is free: setting its own transform
// moves it, but a moving parent does not carry it along.
//
// Only a step that has something to do integrates a body: its first step after becoming dynamic
// or being moved, and a step with forces to apply. Between pushes the body flies on in closed
// form (FreeFlight), worked out when its transform or velocity is read: the shattered slices,
// which only the renderer looks at, cost nothing in a headless run. Mass, drag, gravity use and
// the spin cap are taken at each push. A body stopped in flight (made kinematic, disabled) keeps
// driving its transform with the placement it reached until the transform is read or set, so a
// slice put back in its ring works out no flight at all.
class RigidBody : public Component, private TransformDriver {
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
  glm::vec3 velocity() const { return Now().velocity; }
  void SetVelocity(glm::vec3 velocity);
  // Radians per second about the world axes through the centre of mass.
  glm::vec3 angularVelocity() const { return Now().spin; }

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

  // The step numbered `step` (steps done before it): the placement taken from the transform
  // when it was set, the pending forces, then one step of flight; the body drives its transform
  // from then on.
  void Step(float dt, glm::vec3 gravity, std::int64_t step);
  void ApplyPending(float dt);
  // The flight as it stands after the steps done so far; CatchUp keeps it so.
  FreeFlight Now() const;
  void CatchUp();
  // A body resting after a stop in flight hands its transform the placement reached and lets it
  // go; it is at rest from then on.
  void Settle();
  // Asks the system to integrate this body at its next step.
  void Push();
  void Stop();
  std::int64_t StepsDone() const;

  LocalPlacement DrivenPlacement(const Transform& transform) override;
  void DriverReleased() override;

  PhysicsSystem* system_ = nullptr;  // the world's, found at the first enable
  FreeFlight flight_;                // as it stood after flightStep_ steps
  std::int64_t flightStep_ = 0;
  // Gathered between steps, world axes.
  glm::vec3 pendingImpulse_{0.0f};
  glm::vec3 pendingAngularImpulse_{0.0f};
  glm::vec3 pendingForce_{0.0f};
  glm::vec3 pendingTorque_{0.0f};
  bool hasPending_ = false;
  // The next step takes the placement from the transform: the body has just become dynamic, or
  // its transform was set from outside. Otherwise the body drives the transform.
  bool fromTransform_ = true;
  // Stopped in flight after restingStep_ steps: at rest, the transform still driven by the flight
  // as it stood then. The transform goes with the body (a component dies with its object).
  bool resting_ = false;
  std::int64_t restingStep_ = 0;
  // The world placement last handed to the transform, and after how many steps.
  std::int64_t drivenStep_ = -1;
  glm::vec3 drivenPosition_{0.0f};
  glm::quat drivenRotation_{1.0f, 0.0f, 0.0f, 0.0f};

  // Divisions are dear: the inverses are redone only when mass or box change.
  float inverseMassOf_ = -1;
  glm::vec3 inverseBoxOf_{-1.0f};
  float inverseMass_ = 1;
  glm::vec3 inverseInertia_{1.0f};

  bool kinematic_ = false;
  std::size_t systemIndex_ = 0;  // the body's place in its PhysicsSystem's list while on it
};

}  // namespace engine
