/*
 * Checks the in-game views as the manager changes state and time passes. A test starts a level,
 * changes the state or calls a view directly, steps frames, and reads which views are active,
 * where their parts stand and which texts were written. A frame lasts 0.1 s here, so Frames(10) is
 * one second, and a check one frame before a deadline pins down when a view appears.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "gameplay/ball/PlayerController.h"
#include "gameplay/level/PreferencesKey.h"
#include "platform/ui/EventSystem.h"

namespace brelloq::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class IngameViewsTest : public ScreensTest {
 protected:
  // The in-game view shown and a level in play: level 12 from the store, as after a fresh start.
  IngameManager& StartLevel() {
    // The level is stored before the manager is built, so that the manager finds 12. A second call
    // in the same test puts the stored level back to 12.
    world->prefs().SetInt(PreferencesKey::SAVED_LEVEL_PPK, 12);
    IngameManager& manager = BuildIngameManager(0);
    views->OnLoadingSceneDone("Ingame");
    Frames(1);
    return manager;
  }

  // Gives PlayerController::Instance without a ball that moves: it wakes, but never starts.
  void BallWithImmortalModeTime(float seconds) {
    const engine::World::CreationScope scope(*world);
    auto& ball = world->CreateGameObject("Ball").AddComponent<PlayerController>();
    ball.immortalModeTime = seconds;
    ball.SetEnabled(false);
  }

  // The history of the text, not its current value, so repeated or skipped counts show.
  std::vector<std::string> Counts() const { return TextsOf("ReviveViewController.reviveCountTxt"); }
};

TEST_F(IngameViewsTest, PlayingShowsTheLevelNumbersAndSlidesTheTopBarDown) {
  IngameManager& manager = StartLevel();
  ASSERT_EQ(manager.IngameState(), IngameState::Ingame_Playing);
  EXPECT_TRUE(Playing().gameObject().activeSelf());
  EXPECT_THAT(TextsOf("PlayingViewController.currentLevelTxt"), ElementsAre("12"));
  EXPECT_THAT(TextsOf("PlayingViewController.nextLevelTxt"), ElementsAre("13"));
  EXPECT_EQ(Playing().levelSliderImg->fillAmount(), 0);
  Frames(5);
  EXPECT_NEAR(Playing().topBarTrans->anchoredPosition().y, 0, 0.01f);
}

// 5 is written, then replaced in the same frame by 4; one count a second; over at 0.
TEST_F(IngameViewsTest, TheReviveCountdownShowsEachSecondThenEndsTheGame) {
  IngameManager& manager = StartLevel();
  Playing().UpdateLevelProgress(0.5f);
  manager.Revive();
  Frames(9);
  EXPECT_TRUE(Playing().gameObject().activeSelf()) << "the playing view stays for 1 s";
  Frames(1);
  EXPECT_TRUE(Revive().gameObject().activeSelf());
  EXPECT_FALSE(Playing().gameObject().activeSelf());
  EXPECT_THAT(Counts(), ElementsAre("5", "4"));
  // Now 4.9 s into the count: 0 has been showing since the fourth second, but the offer stands
  // until five full seconds are over.
  Frames(49);
  EXPECT_THAT(Counts(), ElementsAre("5", "4", "3", "2", "1", "0"));
  EXPECT_EQ(manager.IngameState(), IngameState::Ingame_Revive);
  Frames(1);  // 5 s after the view appeared
  EXPECT_EQ(manager.IngameState(), IngameState::Ingame_GameOver);
  Frames(5);
  EXPECT_TRUE(EndGame().gameObject().activeSelf());
  EXPECT_FALSE(Revive().gameObject().activeSelf());
}

TEST_F(IngameViewsTest, ARevivedRunKeepsItsProgressAndStopsTheCount) {
  IngameManager& manager = StartLevel();
  Playing().UpdateLevelProgress(0.5f);
  manager.Revive();
  // One second of waiting and one of counting, so 3 is the last count written.
  Frames(20);
  manager.SetContinueGame();
  EXPECT_TRUE(Playing().gameObject().activeSelf());
  EXPECT_FALSE(Revive().gameObject().activeSelf());
  EXPECT_EQ(Playing().levelSliderImg->fillAmount(), 0.5f);
  // Six seconds, enough for a count that was still running to reach 0 and end the game.
  Frames(60);
  EXPECT_THAT(Counts(), ElementsAre("5", "4", "3"));
  EXPECT_EQ(manager.IngameState(), IngameState::Ingame_Playing);
}

// The revive view alone, with no in-game view hiding it: the count notices by itself that the
// offer no longer stands, and does not declare the game over.
TEST_F(IngameViewsTest, ACountdownWhoseStateHasLeftReviveEndsSilently) {
  IngameManager& manager = BuildIngameManager(3);
  Frames(1);
  manager.Revive();
  Ingame().gameObject().SetActive(true);
  Revive().gameObject().SetActive(true);
  // Shown by hand, so the count starts without the one second wait: ten frames give 3 where the
  // test above needs twenty.
  Revive().OnShow();
  Frames(10);
  manager.SetContinueGame();
  Frames(60);
  EXPECT_THAT(Counts(), ElementsAre("5", "4", "3"));
  EXPECT_EQ(manager.IngameState(), IngameState::Ingame_Playing);
}

TEST_F(IngameViewsTest, TheImmortalMeterIsHiddenFillingOrCountingDown) {
  StartLevel();
  BallWithImmortalModeTime(0.5f);
  PlayingViewController& view = Playing();
  engine::GameObject& meter = *view.immortalModeTimeCountView;
  engine::Image& slider = *view.immortalModeTimeSlider;
  const engine::Color white{1, 1, 1, 1};
  const engine::Color magenta{1, 0, 1, 1};

  // A first argument of 0 hides the meter. Otherwise, while no countdown runs, the fill is the
  // first argument over the second: 0.1 / 0.4 = 0.25 in the next call.
  view.UpdateImmortalModeTimeView(0, 0.3f);
  EXPECT_FALSE(meter.activeSelf());
  view.UpdateImmortalModeTimeView(0.1f, 0.4f);
  EXPECT_TRUE(meter.activeSelf());
  EXPECT_EQ(slider.fillAmount(), 0.25f);
  EXPECT_EQ(slider.color(), white);

  view.UpdateImmortalModeTimeView(0.5f, 0.4f);  // past full counts as full
  EXPECT_TRUE(view.IsCountingImmortalMode());
  EXPECT_EQ(slider.color(), magenta);
  view.UpdateImmortalModeTimeView(0, 0.4f);  // ignored while counting
  EXPECT_TRUE(meter.activeSelf());
  Frames(2);
  // After two frames 0.3 s have been counted, not 0.2, so the count runs one step ahead of the
  // frames.
  EXPECT_NEAR(slider.fillAmount(), 0.4f, 1e-5f);  // t = 0.3 of 0.5 s: 1 - 0.6

  Frames(3);
  EXPECT_FALSE(view.IsCountingImmortalMode());
  EXPECT_FALSE(meter.activeSelf());
  EXPECT_EQ(slider.color(), white);
}

TEST_F(IngameViewsTest, WithNoImmortalModeTimeTheCountdownEndsAtOnce) {
  StartLevel();
  BallWithImmortalModeTime(0);
  // The meter is full, which would start a countdown, but its length is 0. No frame is stepped, so
  // it has to end within this call and leave the colour white.
  Playing().UpdateImmortalModeTimeView(1, 1);
  EXPECT_FALSE(Playing().IsCountingImmortalMode());
  EXPECT_FALSE(Playing().immortalModeTimeCountView->activeSelf());
  EXPECT_EQ(Playing().immortalModeTimeSlider->color(), engine::Color(1, 1, 1, 1));
}

// One outcome of a level and what the end view shows for it. The member pointer is called on the
// manager to bring the outcome about.
struct EndCase {
  const char* name;
  void (IngameManager::*end)();
  const char* result;
  engine::Color color;
  // Names the level a tap starts: 13 after completing 12, and 12 again after failing it.
  const char* nextLevel;
  bool nextLevelPrompt;  // else the replay prompt
};

TEST_F(IngameViewsTest, TheEndViewNamesTheOutcomeAndTheLevelATapStarts) {
  const EndCase cases[] = {
      {"completed", &IngameManager::CompletedLevel, "LEVEL COMPLETED !", {0, 1, 0, 1}, "NEXT LEVEL: 13", true},
      {"failed", &IngameManager::GameOver, "LEVEL FAILED !", {1, 0, 0, 1}, "NEXT LEVEL: 12", false},
  };
  for (const EndCase& c : cases) {
    // Stores level 12 again, so the failed case does not depend on where the completed one left
    // off.
    IngameManager& manager = StartLevel();
    (manager.*c.end)();
    Frames(4);
    EXPECT_FALSE(EndGame().gameObject().activeSelf()) << c.name << ": shown only 0.5 s later";
    Frames(1);
    ASSERT_TRUE(EndGame().gameObject().activeSelf()) << c.name;
    EXPECT_FALSE(Playing().gameObject().activeSelf()) << c.name;
    // The texts of both cases pile up in the history, so the last one is compared.
    EXPECT_EQ(TextsOf("EndGameViewController.levelResultTxt").back(), c.result) << c.name;
    EXPECT_EQ(EndGame().levelResultTxt->color(), c.color) << c.name;
    EXPECT_EQ(TextsOf("EndGameViewController.nextLevelTxt").back(), c.nextLevel) << c.name;
    engine::RectTransform& shown =
        c.nextLevelPrompt ? *EndGame().tapToNextLevelTextTrans : *EndGame().tapToReplayTextTrans;
    engine::RectTransform& hidden =
        c.nextLevelPrompt ? *EndGame().tapToReplayTextTrans : *EndGame().tapToNextLevelTextTrans;
    EXPECT_TRUE(shown.gameObject().activeSelf()) << c.name;
    EXPECT_FALSE(hidden.gameObject().activeSelf()) << c.name;
    Frames(8);
    EXPECT_NEAR(shown.localScale().x, 1, 1e-3f) << c.name;
    EXPECT_NEAR(RectOf(*EndGame().levelResultTxt).anchoredPosition().x, 0, 0.01f) << c.name;
    EXPECT_NEAR(EndGame().homeButtonViewTrans->anchoredPosition().x, 30, 0.01f) << c.name;
    // Leaving puts everything back off-screen for the next show.
    views->OnLoadingSceneDone("Home");
    EXPECT_EQ(RectOf(*EndGame().levelResultTxt).anchoredPosition().x, -700) << c.name;
    EXPECT_EQ(RectOf(*EndGame().nextLevelTxt).anchoredPosition().x, 700) << c.name;
    EXPECT_EQ(shown.localScale(), glm::vec3(0)) << c.name;
    EXPECT_EQ(EndGame().homeButtonViewTrans->anchoredPosition().x, -150) << c.name;
    // The next pass builds a manager of its own, so this one is removed first.
    world->Destroy(manager.gameObject());
  }
}

// A press on a button selects it, so it is no tap on the screen: the home button goes home only.
TEST_F(IngameViewsTest, ATapAnywhereReplaysButAPressOnAButtonDoesNot) {
  std::vector<std::string> targets;  // the target of each visit to "Loading"
  // Loading here just notes where it was asked to go. The handler holds the vector by reference,
  // so the vector has to outlive the scene visits.
  world->scenes().Register("Loading", [&targets](engine::World&) { targets.push_back(SceneLoader::TargetScene()); });
  StartLevel().GameOver();
  // 0.5 s until the end view shows, and 0.7 s more for its parts to slide in.
  Frames(12);
  ASSERT_TRUE(EndGame().gameObject().activeSelf());
  const auto tap = [this](glm::vec2 at) {
    world->input().Press(at);
    Frames(1);
    world->input().Release(at);
    Frames(5);
  };
  const auto home = world->System<engine::EventSystem>().FindButton("EndGameViewController.HomeBtn");
  ASSERT_TRUE(home.has_value());
  // If the press counted as a tap too, "Ingame" would turn up in the list beside "Home".
  tap(*home);
  EXPECT_THAT(targets, ElementsAre("Home"));
  tap({540, 1200});
  EXPECT_THAT(targets, ElementsAre("Home", "Ingame"));
}

}  // namespace
}  // namespace brelloq::testing
