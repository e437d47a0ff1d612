#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

constexpr float kDt = Time::kFixedStepSeconds;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(glm::quat actual, glm::quat expected) {
  if (glm::dot(actual, expected) < 0) actual = -actual;
  EXPECT_NEAR(actual.w, expected.w, 2e-6f);
  EXPECT_NEAR(actual.x, expected.x, 2e-6f);
  EXPECT_NEAR(actual.y, expected.y, 2e-6f);
  EXPECT_NEAR(actual.z, expected.z, 2e-6f);
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class PhysicsTest : public WorldTest {
 protected:
  // A dynamic body with no drag and no spin limit, so each step's change is exactly what was added.
  RigidBody& Body(const char* name = "body", GameObject* parent = nullptr) {
    RigidBody& body = world->CreateGameObject(name, parent).AddComponent<RigidBody>();
    body.angularDrag = 0;
    body.maxAngularVelocity = std::numeric_limits<float>::infinity();
    return body;
  }
  void Step() { physics().PhysicsStep(*world, kDt); }
  PhysicsSystem& physics() { return world->System<PhysicsSystem>(); }
};

struct ImpulseCase {
  const char* name;
  float mass;
  glm::vec3 boxSize;
  glm::vec3 centerOfMass;
  glm::quat rotation;
  glm::vec3 position;
  glm::vec3 point;  // where the impulse acts, world
  glm::vec3 impulse;
  glm::vec3 expectedVelocity;
  glm::vec3 expectedSpin;
};

TEST_F(PhysicsTest, ImpulseAtAPointChangesMomentumAndSpinAtTheNextStep) {
  const ImpulseCase cases[] = {
      // r = (1, 0, 0), r x J = (0, -4, 0); I_yy = 2/12 (2^2 + 1^2) = 5/6.
      {"off centre", 2, {2, 1, 1}, {0, 0, 0}, Yaw(0), {1, 2, 3}, {2, 2, 3}, {0, 0, 4}, {0, 0, 2}, {0, -4.8f, 0}},
      // A slice pushed at its ring's pivot: the centre of mass sits at local (0, 0, 2), which the
      // yaw of 90 degrees puts at world (2, 0, 0). r x J = (0, 0, -6) about world z, which is the
      // body's -x: I_xx = 1/12 (1^2 + 2^2) = 5/12.
      {"slice at pivot", 1, {1, 1, 2}, {0, 0, 2}, Yaw(90), {0, 0, 0}, {0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {0, 0, -14.4f}},
      {"through the centre", 4, {1, 1, 1}, {0, 0, 0}, Yaw(30), {5, 0, 0}, {5, 0, 0}, {8, 0, 0}, {2, 0, 0}, {0, 0, 0}},
  };
  for (const ImpulseCase& c : cases) {
    SCOPED_TRACE(c.name);
    RigidBody& body = Body(c.name);
    body.useGravity = false;
    body.mass = c.mass;
    body.boxSize = c.boxSize;
    body.centerOfMass = c.centerOfMass;
    body.transform().SetPosition(c.position);
    body.transform().SetRotation(c.rotation);

    body.AddForceAtPosition(c.impulse, c.point, ForceMode::Impulse);
    ExpectNear(body.velocity(), glm::vec3(0));
    Step();
    ExpectNear(body.velocity(), c.expectedVelocity);
    ExpectNear(body.angularVelocity(), c.expectedSpin);
    // The centre of mass flies straight on, whatever the spin does to the pivot.
    const glm::vec3 startCenter = c.position + c.rotation * c.centerOfMass;
    ExpectNear(body.worldCenterOfMass(), startCenter + c.expectedVelocity * kDt);
    world->Destroy(body.gameObject());
  }
}

TEST_F(PhysicsTest, ContinuousTorqueAddsTorqueOverInertiaTimesOneStepInTheBodysAxes) {
  struct Case {
    const char* name;
    glm::quat rotation;
    float expectedSpinX;
  };
  // Box (1, 2, 3), mass 2: I_xx = 2/12 (4 + 9) = 13/6, I_zz = 2/12 (1 + 4) = 5/6. Turned by 90
  // degrees of yaw, the world x axis is the body's z axis.
  const Case cases[] = {{"unturned", Yaw(0), -150 * kDt / (13.0f / 6.0f)}, {"yawed", Yaw(90), -150 * kDt / (5.0f / 6.0f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RigidBody& body = Body(c.name);
    body.useGravity = false;
    body.mass = 2;
    body.boxSize = {1, 2, 3};
    body.transform().SetRotation(c.rotation);

    body.AddTorque({-150, 0, 0}, ForceMode::Force);
    Step();
    ExpectNear(body.angularVelocity(), {c.expectedSpinX, 0, 0});
    ExpectNear(body.velocity(), glm::vec3(0));
    // The torque acted for one step only; the spin turns the body about world x.
    Step();
    ExpectNear(body.angularVelocity(), {c.expectedSpinX, 0, 0});
    ExpectSameRotation(body.transform().rotation(),
                       glm::angleAxis(2 * c.expectedSpinX * kDt, glm::vec3(1, 0, 0)) * c.rotation);
    world->Destroy(body.gameObject());
  }
}

TEST_F(PhysicsTest, SpinTurnsTheBodyByItsRateAtSlowAndFastRates) {
  // 3 rad/s turns 0.06 rad a step; 120 rad/s turns 2.4 rad, past where the series holds.
  for (const float rate : {3.0f, 120.0f}) {
    SCOPED_TRACE(rate);
    RigidBody& body = Body();
    body.useGravity = false;
    const glm::vec3 axis = glm::normalize(glm::vec3(1, 2, -2));
    const glm::quat start = Yaw(40);
    body.transform().SetRotation(start);
    // The angular impulse that gives exactly that spin: R I R^-1 w.
    body.AddTorque(start * (body.inertiaTensor() * (glm::inverse(start) * (axis * rate))), ForceMode::Impulse);
    Step();
    Step();
    ExpectNear(body.angularVelocity(), axis * rate);
    ExpectSameRotation(body.transform().rotation(), glm::angleAxis(2 * rate * kDt, axis) * start);
    world->Destroy(body.gameObject());
  }
}

TEST_F(PhysicsTest, SpinIsClampedToTheMaximumAngularVelocity) {
  RigidBody& body = world->CreateGameObject("slice").AddComponent<RigidBody>();
  EXPECT_EQ(body.maxAngularVelocity, 7);
  body.angularDrag = 0;
  body.AddTorque({0, 0, 30 * body.inertiaTensor().z}, ForceMode::Impulse);  // 30 rad/s asked
  Step();
  ExpectNear(body.angularVelocity(), {0, 0, 7});
}

TEST_F(PhysicsTest, VelocitySetBetweenStepsKeepsThePendingImpulseAndTorque) {
  RigidBody& body = Body();
  body.mass = 2;
  const glm::vec3 impulse(0.5547f * 40, 0.8321f * 40, 0);
  body.AddForceAtPosition(impulse, body.worldCenterOfMass(), ForceMode::Impulse);
  body.AddTorque({-120, 0, 0}, ForceMode::Force);
  body.SetVelocity({0, -15, 0});
  EXPECT_EQ(body.velocity(), glm::vec3(0, -15, 0));

  Step();
  ExpectNear(body.velocity(), glm::vec3(0, -15, 0) + impulse / 2.0f + physics().gravity * kDt);
  EXPECT_LT(body.angularVelocity().x, 0);
}

TEST_F(PhysicsTest, GravityOverOneSecondGivesGTimesT) {
  RigidBody& body = Body();
  body.transform().SetPosition({0, 10, 0});
  Frames(10);  // 1 s of 0.1 s frames: 50 fixed steps

  EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
  // Semi-implicit Euler overshoots the exact 4.905 m by g t dt / 2, about 0.1 m.
  EXPECT_NEAR(body.transform().position().y, 10 - 4.905f, 0.11f);
  EXPECT_EQ(body.velocity().x, 0);
}

TEST_F(PhysicsTest, DragDividesTheSpeedByOnePlusDragTimesTheStep) {
  RigidBody& body = Body();
  body.useGravity = false;
  body.drag = 2;
  body.angularDrag = 5;
  body.AddForce({10, 0, 0}, ForceMode::Impulse);
  body.AddTorque({0, body.inertiaTensor().y * 4, 0}, ForceMode::Impulse);
  Step();
  ExpectNear(body.velocity(), {10 / (1 + 2 * kDt), 0, 0});
  ExpectNear(body.angularVelocity(), {0, 4 / (1 + 5 * kDt), 0});
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformWhileDynamicOneDrivesIt) {
  GameObject& ring = world->CreateGameObject("ring");
  RigidBody& held = Body("held", &ring);
  held.SetKinematic(true);
  held.transform().SetLocalPosition({1, 0, 0});
  RigidBody& thrown = Body("thrown", &ring);
  thrown.transform().SetLocalPosition({-1, 0, 0});

  held.AddForce({0, 100, 0}, ForceMode::Impulse);  // ignored: nothing integrates a kinematic body
  ring.transform().SetRotation(Yaw(90));
  Step();
  ExpectNear(held.transform().localPosition(), {1, 0, 0});
  ExpectNear(held.transform().position(), {0, 0, -1});
  ExpectNear(held.velocity(), glm::vec3(0));
  // The dynamic slice starts from where its parent put it and writes its own world placement.
  ExpectNear(thrown.transform().position(), {0, physics().gravity.y * kDt * kDt, 1});

  // Back to dynamic, the ignored impulse does not come back; back to kinematic, the body stops.
  held.SetKinematic(false);
  Step();
  ExpectNear(held.velocity(), physics().gravity * kDt);
  thrown.SetKinematic(true);
  ExpectNear(thrown.velocity(), glm::vec3(0));
  const glm::vec3 parked = thrown.transform().position();
  Step();
  ExpectNear(thrown.transform().position(), parked);
}

TEST_F(PhysicsTest, DynamicBodyStartsOverWhereItsTransformIsPutButIsNotCarriedByItsParent) {
  GameObject& ring = world->CreateGameObject("ring");
  RigidBody& slice = Body("slice", &ring);
  slice.useGravity = false;
  slice.SetVelocity({1, 0, 0});
  Step();
  ExpectNear(slice.transform().position(), {kDt, 0, 0});

  slice.transform().SetPosition({0, 7, 0});
  Step();
  ExpectNear(slice.transform().position(), {kDt, 7, 0});

  // A free body keeps its own course when the object above it moves.
  ring.transform().SetPosition({0, 0, 5});
  ring.transform().SetRotation(Yaw(90));
  Step();
  ExpectNear(slice.transform().position(), {2 * kDt, 7, 0});
}

// A body stopped in flight keeps the place it had reached, whenever its transform is read, set
// or the body thrown again; set in one go, the transform takes the values given.
TEST_F(PhysicsTest, BodyStoppedInFlightKeepsThePlaceItReached) {
  RigidBody& read = Body("read");
  RigidBody& put = Body("put");
  RigidBody& again = Body("again");
  for (RigidBody* body : {&read, &put, &again}) {
    body->useGravity = false;
    body->SetVelocity({1, 0, 0});
  }
  for (int i = 0; i < 3; ++i) Step();
  const glm::vec3 reached{3 * kDt, 0, 0};

  read.gameObject().SetActive(false);
  put.SetKinematic(true);
  again.SetKinematic(true);
  Step();
  Step();
  ExpectNear(read.transform().position(), reached);
  ExpectNear(read.velocity(), glm::vec3(0));

  put.transform().SetLocalPositionAndEulerAngles({0, 2, 0}, {0, 90, 0});
  ExpectNear(put.transform().localPosition(), {0, 2, 0});
  ExpectNear(put.transform().localEulerAngles(), {0, 90, 0});
  ExpectSameRotation(put.transform().rotation(), Yaw(90));

  put.SetKinematic(false);
  again.SetKinematic(false);
  Step();
  ExpectNear(put.transform().position(), {0, 2, 0});
  ExpectNear(again.transform().position(), reached);
  ExpectNear(again.velocity(), glm::vec3(0));
}

TEST_F(PhysicsTest, DisabledAndDestroyedBodiesLeaveTheStep) {
  RigidBody& parked = Body("parked");
  RigidBody& gone = Body("gone");
  EXPECT_EQ(physics().BodyCount(), 2u);

  parked.gameObject().SetActive(false);
  world->Destroy(gone.gameObject());
  EXPECT_EQ(physics().BodyCount(), 0u);
  Frames(1);
  ExpectNear(parked.transform().position(), glm::vec3(0));

  parked.gameObject().SetActive(true);
  EXPECT_EQ(physics().BodyCount(), 1u);
  Step();
  ExpectNear(parked.velocity(), physics().gravity * kDt);
}

// The two steps of a throw: wait for a physics step, then push, spin and set the velocity.
Task Throw(RigidBody* body, glm::vec3* seenAfterStep) {
  co_await NextPhysicsStep{};
  *seenAfterStep = body->velocity();
  body->AddForceAtPosition({0, 30, 0}, body->worldCenterOfMass(), ForceMode::Impulse);
  body->SetVelocity({0, -15, 0});
}

TEST_F(PhysicsTest, TaskWaitingForThePhysicsStepResumesRightAfterIt) {
  RigidBody& body = Body();
  body.SetKinematic(false);
  glm::vec3 seen(1000);
  body.StartTask(Throw(&body, &seen));
  EXPECT_EQ(seen, glm::vec3(1000));

  Frames(1);  // five steps; the task resumes after the first
  ExpectNear(seen, physics().gravity * kDt);
  ExpectNear(body.velocity(), glm::vec3(0, -15 + 30, 0) + 4.0f * physics().gravity * kDt);
}

}  // namespace
}  // namespace engine::testing
