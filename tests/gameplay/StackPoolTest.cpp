/*
 * Checks how tower rings are pooled, dressed and broken, with the whole game built by the fixture
 * and advanced by Frames. A ring's way through the code is pool, activation, InitValues,
 * ShatterAllParts and, a second later, back to the pool. Whether a ring is free hangs on its game
 * object being inactive, which the tests read and set directly. The last test compares the slices'
 * computed flight with a reference flight advanced one fixed step at a time.
 */
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/physics/FreeFlight.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace brelloq::testing {
namespace {

class StackPoolTest : public GameplayTest {
 protected:
  void SetUp() override {
    Build({AllLevels({Group(2)})});
    Frames(1);
  }

  // Gives each caller its own material, so that a test can tell the normal one from the deadly one
  // by comparing pointers.
  static std::shared_ptr<engine::Material> NewMaterial() {
    return engine::Material::Create(*engine::Shader::Find("Self-Illumin/Diffuse"));
  }
};

TEST_F(StackPoolTest, ReusesOnlyFreeRingsOfTheRightKind) {
  // The count is compared by difference. Three rings are added below: the first of 12 slices, the
  // one of 16 and the second of 12. The repeated request for a free ring adds none.
  const std::size_t before = pool().ListStackControl().size();
  StackController* free = pool().GetStackController(StackType::STACK_12_PARTS);
  EXPECT_FALSE(free->gameObject().activeSelf()) << "handed out inactive";
  EXPECT_EQ(pool().GetStackController(StackType::STACK_12_PARTS), free) << "still free: handed out again";
  EXPECT_NE(pool().GetStackController(StackType::STACK_16_PARTS), free) << "another kind clones";

  // Activating the ring is what takes it out of the free ones. Until a caller does so, the pool
  // hands out the same ring again.
  free->gameObject().SetActive(true);
  StackController* second = pool().GetStackController(StackType::STACK_12_PARTS);
  EXPECT_NE(second, free) << "in use: cloned anew";
  EXPECT_EQ(pool().ListStackControl().size(), before + 3);
  EXPECT_EQ(static_cast<int>(second->stackPartControls.size()), 12);
}

TEST_F(StackPoolTest, InitValuesMarksListedSlicesAndSetsTheWorldYaw) {
  StackController& ring = *pool().GetStackController(StackType::STACK_6_PARTS);
  ring.gameObject().SetActive(true);
  ring.transform().SetParent(&manager().centerPillarControl->transform());
  // The pillar is turned so that world and local yaw differ: a local yaw of 50 under a pillar at
  // 33 would read 83 in the world and fail the last check.
  manager().centerPillarControl->transform().SetEulerAngles(glm::vec3(0, 33, 0));
  const auto normal = NewMaterial();
  const auto deadly = NewMaterial();
  ring.InitValues(50, {0, 3, 3, 7}, normal, deadly);  // 3 twice, 7 names no slice
  for (int i = 0; i < 6; ++i) {
    const StackPartController& part = *ring.stackPartControls[static_cast<std::size_t>(i)];
    const bool expected = i == 0 || i == 3;
    EXPECT_EQ(part.IsDeadlyPart(), expected) << i;
    EXPECT_EQ(part.meshRenderer->sharedMaterial(), expected ? deadly : normal) << "shared, not copied";
  }
  EXPECT_NEAR(ring.transform().eulerAngles().y, 50, 1e-3f) << "world yaw, whatever the pillar's";
}

TEST_F(StackPoolTest, ClosestSliceFacesTheBall) {
  StackController& ring = *Rings().front();
  ring.InitValues(0, {}, NewMaterial(), NewMaterial());
  EXPECT_EQ(ring.GetClosestStackPartController(), ring.stackPartControls[0]) << "slice 0 lies along +z, under the ball";
  ring.InitValues(-90, {}, NewMaterial(), NewMaterial());
  // The rings here have 8 slices, 45 degrees apart, so slice 2 sits 90 degrees round from slice 0.
  // A yaw of -90 brings it to +z, under the ball.
  EXPECT_EQ(ring.GetClosestStackPartController(), ring.stackPartControls[2]);
  ball().transform().SetPosition(glm::vec3(0, 2000, 0));
  EXPECT_EQ(ring.GetClosestStackPartController(), nullptr) << "every slice 1000 or more away";
}

TEST_F(StackPoolTest, ShatterThrowsTheSlicesAndReturnsTheRingAfterOneSecond) {
  StackController& ring = *Rings().front();
  // The local positions are copied before the shatter, because the flying slices move their own
  // transforms. The pooled ring must get these positions back.
  std::vector<glm::vec3> authored;
  for (const StackPartController* part : ring.stackPartControls) authored.push_back(part->transform().localPosition());

  ring.ShatterAllParts();
  EXPECT_TRUE(ring.IsShattered());
  EXPECT_EQ(ring.transform().parent(), nullptr);
  EXPECT_EQ(manager().CurrentBrokenStack(), 1);
  for (const StackPartController* part : ring.stackPartControls) EXPECT_FALSE(part->rigid->isKinematic());

  Frames(2);
  const glm::vec3 before = ring.stackPartControls[0]->transform().position();
  Frames(2);
  // Two frames last about 0.2 s, so a fall of 15 units a second covers about 3. The bound of 0.5
  // only has to tell falling from hanging still.
  EXPECT_LT(ring.stackPartControls[0]->transform().position().y, before.y - 0.5f) << "falling at 15 and more";
  EXPECT_TRUE(ring.gameObject().activeSelf());

  // With the 2 + 2 frames above this makes 10 since the shatter, at about 0.1 s each.
  Frames(6);  // a second after the shatter
  EXPECT_FALSE(ring.gameObject().activeSelf());
  EXPECT_FALSE(ring.IsShattered());
  for (std::size_t i = 0; i < authored.size(); ++i) {
    const StackPartController& part = *ring.stackPartControls[i];
    // Kinematic again and back in place, the slices form a whole ring for the next caller.
    EXPECT_TRUE(part.rigid->isKinematic());
    EXPECT_NEAR(glm::distance(part.transform().localPosition(), authored[i]), 0, 1e-5f);
  }
  EXPECT_EQ(pool().GetStackController(StackType::STACK_8_PARTS), &ring) << "free again";
}

TEST_F(StackPoolTest, SlicesAreThrownAwayFromTheRingsPivot) {
  StackController& ring = *Rings().front();
  ring.InitValues(0, {}, NewMaterial(), NewMaterial());
  ring.ShatterAllParts();
  Frames(3);
  const float pivotX = ring.transform().position().x;
  for (const StackPartController* part : ring.stackPartControls) {
    // Slice 0 lies along +z, so its centre is at about the pivot's x and it must go to -x. The
    // margin of 0.5 keeps rounding from counting such a slice as one of the +x side.
    const float side = part->meshRenderer->bounds().center.x - pivotX;
    // Slices on the +x side fly to +x; the ones on the pivot's x or beyond it to -x.
    EXPECT_EQ(part->rigid->velocity().x > 0, side > 0.5f) << part->gameObject().name();
  }
}

// The slices fly in closed form, worked out when they are read: read at every frame, as the
// renderer does, or only once at the end, they lie where stepping their flight puts them.
TEST_F(StackPoolTest, SlicesReadAtAnyFrameLieWhereStepByStepFlightPutsThem) {
  const std::vector<StackController*> rings = Rings();
  // The first ring is read at every frame and the others only at the end, so it takes two rings to
  // cover both ways of reading.
  ASSERT_GE(rings.size(), 2u);
  const engine::PhysicsSystem& physics = world->System<engine::PhysicsSystem>();
  for (StackController* ring : rings) ring->ShatterAllParts();
  Frames(1);  // the throw: a step from rest, the push, a step with it; nothing pushes them after

  // Pairs a slice in the game with a reference flight that starts from the same state and is
  // stepped by hand.
  struct Watched {
    const StackPartController* part;
    engine::FreeFlight stepped;
  };
  std::vector<Watched> slices;
  for (const StackController* ring : rings) {
    for (const StackPartController* part : ring->stackPartControls) {
      engine::RigidBody& body = *part->rigid;
      engine::FreeFlight flight;
      // The flight follows the centre of mass and not the slice's pivot, because a free body spins
      // about its centre of mass while the pivot circles round it.
      flight.center = body.worldCenterOfMass();
      flight.rotation = part->transform().rotation();
      flight.velocity = body.velocity();
      flight.spin = body.angularVelocity();
      flight.TakeFactors(body.drag, body.angularDrag, body.maxAngularVelocity, physics.gravity,
                         engine::Time::kFixedStepSeconds);
      slices.push_back({part, flight});
    }
  }
  const std::int64_t from = physics.StepsDone();
  for (int frame = 0; frame < 8; ++frame) {
    Frames(1);
    // The result is dropped on purpose: asking for the bounds makes the slice's place be worked
    // out at this frame.
    for (const StackPartController* part : rings[0]->stackPartControls) part->meshRenderer->bounds();
  }

  const std::int64_t steps = physics.StepsDone() - from;
  // 8 frames of 5 fixed steps each. The reference flights take exactly this many steps, so a
  // different frame length would call for a new number here.
  ASSERT_EQ(steps, 40);
  for (Watched& slice : slices) {
    for (std::int64_t step = 0; step < steps; ++step) slice.stepped.Step();
    EXPECT_NEAR(glm::distance(slice.part->rigid->worldCenterOfMass(), slice.stepped.center), 0, 2e-3f);
    // A quaternion and its negative describe the same rotation, so the dot product may be near 1
    // or -1, and the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(slice.part->transform().rotation(), slice.stepped.rotation)), 1, 1e-5f);
  }
}

}  // namespace
}  // namespace brelloq::testing
