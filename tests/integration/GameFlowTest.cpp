#include <gmock/gmock.h>

#include "GameRun.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackController.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/core/World.h"

namespace brelloq::testing {
namespace {

using engine::testing::TempDir;

bool InState(IngameState state) {
  return IngameManager::Instance && IngameManager::Instance->IngameState() == state;
}

// Position of `needle` in `haystack` after `from`, or npos.
std::size_t After(const std::string& haystack, const std::string& needle, std::size_t from) {
  return from == std::string::npos ? std::string::npos : haystack.find(needle, from);
}

// Each needle appears, in this order.
::testing::AssertionResult InOrder(const std::string& trace, const std::vector<std::string>& needles) {
  std::size_t at = 0;
  for (const std::string& needle : needles) {
    at = After(trace, needle, at);
    if (at == std::string::npos) return ::testing::AssertionFailure() << "missing, or out of order: " << needle;
  }
  return ::testing::AssertionSuccess();
}

// The ring the ball bounces on has a deadly slice under the ball.
bool DeadlyUnderTheBall() {
  StackController* ring = nullptr;
  IngameManager::Instance->GetTopYAxisOfClosestPlatform(ring);
  const StackPartController* part = ring ? ring->GetClosestStackPartController() : nullptr;
  return part && part->IsDeadlyPart();
}

// Waits for the pillar to turn a deadly slice under the ball, then holds the screen until the
// ball dies on it.
void HoldUntilDeath(GameRun& run) {
  ASSERT_TRUE(run.RunUntil(DeadlyUnderTheBall, 60)) << "no deadly slice came under the ball";
  run.Hold();
  ASSERT_TRUE(run.RunUntil([] { return !InState(IngameState::Ingame_Playing); }, 120)) << "the ball never died";
  run.Release();
}

TEST(GameFlowTest, HomeToIngameThroughLoadingAndBackAfterTheLevelEnds) {
  TempDir dir;
  GameRun run(dir, {});
  run.Start("Home");
  run.RunFor(1);
  ASSERT_TRUE(run.Click("HomeViewController.PlayBtn"));
  ASSERT_TRUE(run.RunUntil([] { return InState(IngameState::Ingame_Playing); }, 5));
  // Holding all the way down ends the level one way or the other: level 1 offers no revive.
  run.Hold();
  ASSERT_TRUE(run.RunUntil([] { return InState(IngameState::Ingame_GameOver) || InState(IngameState::Ingame_CompletedLevel); }, 120));
  run.Release();
  const bool completed = InState(IngameState::Ingame_CompletedLevel);
  run.RunFor(1);
  run.world().input().Press({540, 1200});
  run.Frame();
  run.world().input().Release({540, 1200});
  const auto ingameBuilds = [&] {
    const std::string trace = run.Trace();
    return trace.rfind(R"("scene","name":"Ingame")") != trace.find(R"("scene","name":"Ingame")");
  };
  ASSERT_TRUE(run.RunUntil(ingameBuilds, 5)) << "a tap on the end view plays again";

  const std::string trace = run.Trace();
  EXPECT_TRUE(InOrder(trace, {R"("scene","name":"Home")", R"("object":"HomeViewController","active":true)",
                              R"("scene","name":"Loading")",
                              R"("text":"LOADING.")", R"("text":"LOADING..")", R"("text":"LOADING...")",
                              R"("scene","name":"Ingame")", R"("value":"Ingame_Playing")",
                              R"("object":"PlayingViewController.currentLevelTxt","text":"1")",
                              R"("object":"PlayingViewController.nextLevelTxt","text":"2")",
                              completed ? R"("value":"Ingame_CompletedLevel")" : R"("value":"Ingame_GameOver")",
                              R"("object":"EndGameViewController","active":true)",
                              completed ? R"("text":"LEVEL COMPLETED !")" : R"("text":"LEVEL FAILED !")",
                              completed ? R"("text":"NEXT LEVEL: 2")" : R"("text":"NEXT LEVEL: 1")",
                              R"("scene","name":"Loading")", R"("scene","name":"Ingame")"}));
}

TEST(GameFlowTest, WatchingTheRewardedVideoRevivesTheBallAndResumesTheMusic) {
  TempDir dir;
  engine::TestAdNetwork::Settings ads;
  ads.viewer = engine::TestAdNetwork::Viewer::Watch;
  GameRun run(dir, ads, 40);
  run.Start("Ingame");
  run.RunFor(1.5);  // the music starts and the rewarded video loads
  HoldUntilDeath(run);
  ASSERT_TRUE(InState(IngameState::Ingame_Revive));
  ASSERT_TRUE(run.RunUntil([&] { return run.Click("ReviveViewController.ReviveBtn"); }, 3));
  ASSERT_TRUE(run.RunUntil([] { return InState(IngameState::Ingame_Playing); }, 10));
  run.RunFor(1);
  EXPECT_TRUE(IngameManager::Instance->IsRevived());
  EXPECT_TRUE(InOrder(run.Trace(), {R"("value":"Ingame_Revive")", R"("object":"ReviveViewController","active":true)",
                                    R"("op":"show_rewarded")", R"("op":"rewarded")", R"("op":"closed")",
                                    R"("value":"Ingame_Playing")", R"("op":"resume")"}));
}

TEST(GameFlowTest, ClosingTheRewardedVideoEarlyEndsTheGame) {
  TempDir dir;
  engine::TestAdNetwork::Settings ads;
  ads.viewer = engine::TestAdNetwork::Viewer::Close;
  GameRun run(dir, ads, 40);
  run.Start("Ingame");
  run.RunFor(1.5);
  HoldUntilDeath(run);
  ASSERT_TRUE(run.RunUntil([&] { return run.Click("ReviveViewController.ReviveBtn"); }, 3));
  ASSERT_TRUE(run.RunUntil([] { return InState(IngameState::Ingame_GameOver); }, 10));
  const std::string trace = run.Trace();
  EXPECT_TRUE(InOrder(trace, {R"("op":"show_rewarded")", R"("op":"closed")", R"("value":"Ingame_GameOver")"}));
  EXPECT_EQ(trace.find(R"("op":"rewarded")"), std::string::npos);
}

// The revive button pressed just before the offer ends: less than the video's 0.2 s show delay
// before the count runs out, or just before the close button. The game stays over: no video, no
// revive under the end view, and the ball stays dead.
TEST(GameFlowTest, AReviveOfferEndingBeforeItsVideoShowsStaysOver) {
  for (const bool closeAfterPressing : {false, true}) {
    SCOPED_TRACE(closeAfterPressing ? "revive, then close" : "revive as the count runs out");
    TempDir dir;
    GameRun run(dir, {}, 40);
    run.Start("Ingame");
    run.RunFor(1.5);
    HoldUntilDeath(run);
    ASSERT_TRUE(InState(IngameState::Ingame_Revive));
    const auto traced = [&](const char* text) {
      return run.RunUntil([&] { return run.Trace().find(text) != std::string::npos; }, 10);
    };
    if (closeAfterPressing) {
      ASSERT_TRUE(traced(R"("object":"ReviveViewController","active":true)"));
      run.RunFor(1.6);  // the close button has popped up
      ASSERT_TRUE(run.Click("ReviveViewController.ReviveBtn"));
      ASSERT_TRUE(run.Click("ReviveViewController.CloseReviveViewBtn"));
    } else {
      ASSERT_TRUE(traced(R"("object":"ReviveViewController.reviveCountTxt","text":"0")"));
      run.RunFor(0.85);  // the count runs out 1 s after it shows 0; the click takes two frames
      ASSERT_TRUE(run.Click("ReviveViewController.ReviveBtn"));
      ASSERT_TRUE(InState(IngameState::Ingame_Revive));
    }
    run.RunFor(10);
    EXPECT_TRUE(InState(IngameState::Ingame_GameOver));
    EXPECT_FALSE(IngameManager::Instance->IsRevived());
    const std::string trace = run.Trace();
    EXPECT_EQ(trace.find(R"("op":"show_rewarded")"), std::string::npos);
    EXPECT_EQ(trace.find(R"("value":"Ingame_Playing")", trace.find(R"("value":"Ingame_GameOver")")), std::string::npos);
    EXPECT_TRUE(InOrder(trace, {R"("value":"Ingame_GameOver")", R"("object":"EndGameViewController","active":true)"}));
  }
}

}  // namespace
}  // namespace brelloq::testing
