/*
 * Checks the camera's downward follow at two levels: the smoothing function alone, stepped by
 * hand, and then the camera controller in a tower that the autoplayer plays. Both look for a
 * one-way approach that never overshoots its target.
 */
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "gameplay/camera/CameraController.h"
#include "gameplay/camera/SmoothDamp.h"
#include "tools/autoplay/Autoplayer.h"

namespace brelloq::testing {
namespace {

TEST(SmoothDampTest, ApproachesWithoutPassingTheTarget) {
  struct Case {
    float smoothTime;
    float dt;
    int steps;
    float maxGapLeft;  // of the 3 units
  };
  // Two seconds at a smooth time of 0.2 close all but 0.001 of the gap, a smooth time of 0 closes
  // nearly all of it in one step, and a dt of 0 leaves all 3 units.
  for (const Case& c : {Case{0.2f, 1.0f / 60, 120, 1e-3f}, Case{0, 1.0f / 60, 1, 2e-4f}, Case{0.2f, 0, 50, 3}}) {
    glm::vec3 position(1, 10, 2);
    glm::vec3 velocity(0.0f);
    for (int i = 0; i < c.steps; ++i) {
      const glm::vec3 next = SmoothDamp(position, glm::vec3(1, 7, 2), velocity, c.smoothTime, c.dt);
      ASSERT_LE(next.y, position.y) << "never moves away";
      ASSERT_GE(next.y, 7) << "never passes the target";
      EXPECT_EQ(next.x, 1);
      position = next;
    }
    EXPECT_LE(position.y - 7, c.maxGapLeft) << "smooth time " << c.smoothTime << ", dt " << c.dt;
    if (c.dt == 0) {
      EXPECT_EQ(position.y, 10) << "no time, no move";
    }
  }
}

class CameraTest : public GameplayTest {};

TEST_F(CameraTest, FollowsTheRingTopsDownAndNeverRises) {
  UseStep(1.0f / 60);
  Build({AllLevels({Group(12)})});
  InstallAutoplayer(*world);
  const engine::Transform& camera = CameraController::Instance->transform();
  Frames(1);
  const float distance = camera.position().y - 0;  // the ball starts at y 0
  EXPECT_FLOAT_EQ(CameraController::Instance->OriginalDistance(), distance);
  float lowest = camera.position().y;
  for (int frame = 0; frame < 600 && manager().IngameState() == IngameState::Ingame_Playing; ++frame) {
    Frames(1);
    ASSERT_LE(camera.position().y, lowest) << "frame " << frame;
    lowest = camera.position().y;
    // The target is the starting height above the ball's TargetY; 1e-4 absorbs float rounding.
    ASSERT_GE(camera.position().y, ball().TargetY() + distance - 1e-4f) << "never below its target";
  }
  ASSERT_EQ(manager().IngameState(), IngameState::Ingame_CompletedLevel);
  // The camera started at height distance, so this asks for a descent of more than 10 units.
  EXPECT_LT(camera.position().y, distance - 10) << "it came down the tower";
}

}  // namespace
}  // namespace brelloq::testing
