#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameplayFixture.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "support/TraceLines.h"

namespace brelloq::testing {
namespace {

// Frames of 1/64 s keep the ball's arithmetic exact: 40 x dt = 0.625.
constexpr float kDt = 1.0f / 64;
const std::vector<int> kAllSlices{0, 1, 2, 3, 4, 5, 6, 7};

class PlayerControllerTest : public GameplayTest {
 protected:
  void SetUp() override { UseStep(kDt); }

  // Runs frames until `done` holds, at most `limit` of them; says whether it came.
  template <class Done>
  bool RunUntil(Done done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // Makes every slice of the rings from `first` down deadly.
  void MakeDeadlyFrom(std::size_t first) {
    const auto rings = Rings();
    for (std::size_t i = first; i < rings.size(); ++i) {
      rings[i]->InitValues(rings[i]->transform().eulerAngles().y, kAllSlices, manager().deadlyStackPartMaterial,
                           manager().deadlyStackPartMaterial);
    }
  }

  // After the level start, puts the ball so that after the next frame's move its lowest point
  // is `gap` above the top ring's top (-0.75); the ball falls at 0.625 after its first frame.
  void PlaceAboveTopRing(float gap) {
    const float nextMove = -0.625f * kDt - 0.5f * 40 * kDt * kDt;
    ball().transform().SetPosition(
        glm::vec3(ball().transform().position().x, -0.75f + 0.3f + gap - nextMove, ball().transform().position().z));
  }

  float V() const { return ball().CurrentJumpVelocity(); }
};

TEST_F(PlayerControllerTest, BounceRisesAtFifteenAndTurnsAfterThreeEighthsOfASecond) {
  Build({AllLevels({Group(3)})});
  ASSERT_TRUE(RunUntil([&] { return V() == 15; }));
  for (int frame = 1; frame <= 24; ++frame) {
    Frames(1);
    ASSERT_EQ(V(), 15 - 0.625f * frame);
  }
  Frames(1);
  EXPECT_LT(V(), 0);
}

TEST_F(PlayerControllerTest, HoldingTurnsARiseIntoAFallAtAQuarterOfGravity) {
  Build({AllLevels({Group(3)})});
  ASSERT_TRUE(RunUntil([&] { return V() == 15; }));
  Hold();
  Frames(1);  // the press is read after this frame's move
  Frames(1);
  EXPECT_EQ(V(), -10 - 40 * kDt);
  for (int frame = 1; frame <= 6; ++frame) {
    Frames(1);  // smashing the rings on the way does not slow the ball
    EXPECT_EQ(V(), -10 - 40 * kDt * static_cast<float>(frame + 1));
  }
}

TEST_F(PlayerControllerTest, UnheldFallNeverPassesFortyPlusFortyDt) {
  Build({AllLevels({Group(3)})});
  Frames(1);
  ball().transform().SetPosition(glm::vec3(0, 1000, 5.7f));
  Hold();
  Frames(100);
  ASSERT_LT(V(), -60);
  Release();
  Frames(2);
  EXPECT_EQ(V(), -40) << "letting go caps the fall at once";
  for (int frame = 0; frame < 100; ++frame) {
    Frames(1);
    EXPECT_GE(V(), -40 - 40 * kDt);
  }
}

TEST_F(PlayerControllerTest, LandsWithinATenthAboveTheRingOrBelowIt) {
  struct Case {
    float gap;
    bool lands;
  };
  for (const Case& c : {Case{0.11f, false}, Case{0.09f, true}, Case{-0.2f, true}}) {
    UseStep(kDt);
    Build({AllLevels({Group(3)})});
    Frames(1);
    PlaceAboveTopRing(c.gap);
    Frames(1);
    EXPECT_EQ(V() == 15, c.lands) << "gap " << c.gap;
    EXPECT_EQ(ball().CurrentTimeCount(), 0) << "a bounce at no charge stays at no charge";
  }
}

TEST_F(PlayerControllerTest, PressInTheLandingFrameStillBounces) {
  Build({AllLevels({Group(3)})});
  Frames(1);
  PlaceAboveTopRing(0.05f);
  Hold();
  Frames(1);
  EXPECT_EQ(V(), 15);
  EXPECT_EQ(manager().CurrentBrokenStack(), 0);
  EXPECT_TRUE(ball().IsTouchingScreen());
}

TEST_F(PlayerControllerTest, SmashesChargeImmortalModeToExactlyItsThreshold) {
  UseStep(1.0f / 16);
  Build({AllLevels({Group(8)})});
  ball().timeCountToEnableImmortalMode = 0.25f;
  Hold();
  std::vector<float> charges;
  int broken = 0;
  ASSERT_TRUE(RunUntil([&] {
    if (manager().CurrentBrokenStack() > broken) {
      broken = manager().CurrentBrokenStack();
      charges.push_back(ball().CurrentTimeCount());
      EXPECT_EQ(ball().IsImmortal(), broken == 4) << "smash " << broken;
    }
    return broken == 4;
  }));
  EXPECT_EQ(charges, (std::vector<float>{0.0625f, 0.125f, 0.1875f, 0.25f}));
}

TEST_F(PlayerControllerTest, ImmortalBallSmashesDeadlySlicesHeldAndBouncesUnheld) {
  ASSERT_TRUE(world->trace().Open(dir.File("trace.jsonl")));
  Build({AllLevels({Group(6)})});
  ball().timeCountToEnableImmortalMode = 1.5f * kDt;  // the second smash starts immortal mode
  Frames(1);
  MakeDeadlyFrom(2);
  Hold();
  ASSERT_TRUE(RunUntil([&] { return manager().CurrentBrokenStack() == 3; }));
  Release();
  ASSERT_TRUE(RunUntil([&] { return V() == 15; })) << "unheld, it bounces off a deadly ring";
  EXPECT_EQ(manager().CurrentBrokenStack(), 3);
  Hold();
  ASSERT_TRUE(RunUntil([&] { return manager().CurrentBrokenStack() == 6; }, 120));
  EXPECT_EQ(ball().PlayerState(), PlayerState::Player_Living);

  std::vector<bool> immortal;
  for (const auto& event : engine::testing::ReadTrace(dir.File("trace.jsonl"), "shatter")) {
    immortal.push_back(event["immortal"]);
  }
  // The smash that fills the charge starts the mode before its ring breaks.
  EXPECT_EQ(immortal, (std::vector<bool>{false, true, true, true, true, true}));
}

// A held plunge falls further than one ring space a frame at long frames (a slow machine, a
// throttled tab: frames are capped at 1/3 s) and in fast plunges, and one ring breaks per frame:
// the ball must stay with the tower, never below the platform under the ring it meets, and break
// every ring on its way to the bottom pillar. It once ended 1000 units below and crashed.
TEST_F(PlayerControllerTest, ImmortalPlungeStaysWithTheTowerAtEveryFrameTime) {
  for (const float step : {1.0f / 60, 1.0f / 30, 0.1f, 0.2f, 1.0f / 3}) {
    SCOPED_TRACE(::testing::Message() << "frames of " << step << " s");
    UseStep(step);
    Build({AllLevels({Group(150), Group(150)})});
    ball().timeCountToEnableImmortalMode = 0.001f;  // the first smash starts immortal mode
    ball().immortalModeTime = 1000;
    Frames(1);
    MakeDeadlyFrom(1);
    Hold();
    const float halfHeight = 0.5f * ball().meshRender->bounds().size().y;
    float deepest = 0;  // how far the ball's lowest point got under the highest standing platform
    ASSERT_TRUE(RunUntil(
        [&] {
          StackController* ring = nullptr;
          const float top = manager().GetTopYAxisOfClosestPlatform(ring);
          deepest = std::max(deepest, top - (ball().transform().position().y - halfHeight));
          return ball().HasCompletedLevel();
        },
        1000));
    EXPECT_EQ(manager().CurrentBrokenStack(), 300);
    EXPECT_LE(deepest, manager().stackSpace + 1e-3f);
  }
}

TEST_F(PlayerControllerTest, DeathThenReviveThenSecondDeathEndsTheGame) {
  Build({AllLevels({Group(4, StackType::STACK_8_PARTS, kAllSlices)})});
  Hold();
  ASSERT_TRUE(RunUntil([&] { return ball().PlayerState() == PlayerState::Player_Died; }));
  EXPECT_FALSE(ball().meshRender->enabled());
  EXPECT_TRUE(ball().explodeEffect->gameObject().activeSelf());
  EXPECT_FALSE(ball().trailEffect->activeSelf());
  EXPECT_EQ(manager().IngameState(), IngameState::Ingame_Playing) << "decided one frame later";
  Frames(1);
  EXPECT_EQ(manager().IngameState(), IngameState::Ingame_GameOver) << "no rewarded video without the ad service";

  manager().SetContinueGame();  // what the ad service does after a rewarded video
  EXPECT_EQ(ball().PlayerState(), PlayerState::Player_Living);
  EXPECT_TRUE(ball().meshRender->enabled());
  EXPECT_TRUE(ball().trailEffect->activeSelf());
  EXPECT_FALSE(ball().explodeEffect->gameObject().activeSelf());
  EXPECT_EQ(ball().transform().position().y, -0.75f) << "back on top of the ring it died on";

  ASSERT_TRUE(RunUntil([&] { return ball().PlayerState() == PlayerState::Player_Died; }, 10));
  Frames(1);
  EXPECT_EQ(manager().IngameState(), IngameState::Ingame_GameOver);
  EXPECT_EQ(manager().CurrentBrokenStack(), 0);
}

TEST_F(PlayerControllerTest, CompletionStopsTheBallWhereItLanded) {
  Build({AllLevels({Group(1)})});
  Hold();
  ASSERT_TRUE(RunUntil([&] { return manager().IngameState() == IngameState::Ingame_CompletedLevel; }));
  EXPECT_EQ(ball().PlayerState(), PlayerState::Player_CompletedLevel);
  EXPECT_TRUE(ball().HasCompletedLevel());
  const glm::vec3 landed = ball().transform().position();
  Frames(30);
  EXPECT_EQ(ball().transform().position(), landed);
}

TEST_F(PlayerControllerTest, NoImmortalModeTimeLightsTheFlameWithoutEffect) {
  Build({AllLevels({Group(3)})});
  ball().timeCountToEnableImmortalMode = 0.01f;
  ball().immortalModeTime = 0;
  Frames(1);
  MakeDeadlyFrom(1);
  Hold();
  ASSERT_TRUE(RunUntil([&] { return manager().CurrentBrokenStack() == 1; }));
  EXPECT_FALSE(ball().IsImmortal());
  EXPECT_TRUE(ball().fireEffect->gameObject().activeSelf());
  EXPECT_FALSE(ball().fireEffect->isEmitting());
  ASSERT_TRUE(RunUntil([&] { return ball().PlayerState() == PlayerState::Player_Died; }, 20))
      << "the next deadly ring kills";
  Frames(64);
  EXPECT_FALSE(ball().fireEffect->gameObject().activeSelf()) << "put away a second later";
}

}  // namespace
}  // namespace brelloq::testing
