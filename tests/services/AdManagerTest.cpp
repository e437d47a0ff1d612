#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServicesFixture.h"

namespace brelloq::testing {
namespace {

using Rule = InterstitialAdConfig;
using ::brelloq::IngameState;
constexpr IngameState kGameOver = IngameState::Ingame_GameOver;
constexpr InterstitialAdType kAdmob = InterstitialAdType::ADMOB;
constexpr InterstitialAdType kAlternate = InterstitialAdType::ALTERNATE;

Rule MakeRule(IngameState state, int count, std::vector<InterstitialAdType> networks) {
  Rule rule;
  rule.GameStateForShowingAd = state;
  rule.GameStateCountForShowingAd = count;
  rule.ListInterstitialAdType = std::move(networks);
  return rule;
}

class AdManagerFixture : public ServicesTest {
 protected:
  // The ad network keeps its own clock; the test moves it on by hand.
  void AdvanceAds(double seconds) {
    adClock += seconds;
    backend.adNetwork().AdvanceTo(adClock);
  }

  // A level in play with the start-up's ads loaded.
  IngameManager& StartPlaying(int level) {
    IngameManager& manager = BuildIngameManager(level);
    Frames(1);
    AdvanceAds(AdSettings().latencySeconds);
    return manager;
  }

  std::size_t Count(const std::string& ev, const std::string& field, const std::string& value) const {
    const auto values = TracedField(ev, field);
    return static_cast<std::size_t>(std::ranges::count(values, value));
  }

  AdmobController& Admob() const { return *Ads().admobController; }

  double adClock = 0;
};

// --- the interstitial rules ---

struct CountdownCase {
  const char* name;
  std::vector<Rule> rules;
  std::vector<IngameState> entries;
  std::string shown;  // per entry: 'x' when an interstitial showed, '.' when not
  std::vector<int> countsAfter;

  friend void PrintTo(const CountdownCase& c, std::ostream* out) { *out << c.name; }
};

class AdManagerCountdownTest : public AdManagerFixture, public ::testing::WithParamInterface<CountdownCase> {};

// Each entry starts with a loaded interstitial, so a rule that tries shows one.
TEST_P(AdManagerCountdownTest, RulesCountEntriesOfTheirStateAndTryWhenTheCountdownRunsOut) {
  const CountdownCase& c = GetParam();
  Ads().listShowInterstitialAdConfig = c.rules;
  StartPlaying(3);
  std::string shown;
  for (const IngameState state : c.entries) {
    Admob().RequestInterstitial();
    AdvanceAds(1);
    Ads().GameManager_GameStateChanged(state);
    shown += backend.adNetwork().IsShowing() ? 'x' : '.';
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(Ads().ListShowAdCount(), c.countsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AdManagerCountdownTest,
    ::testing::Values(
        CountdownCase{"CountThree", {MakeRule(kGameOver, 3, {kAdmob})}, std::vector(6, kGameOver), "..x..x", {3}},
        CountdownCase{"CountOne", {MakeRule(kGameOver, 1, {kAdmob})}, std::vector(3, kGameOver), "xxx", {1}},
        CountdownCase{"CountZero", {MakeRule(kGameOver, 0, {kAdmob})}, std::vector(3, kGameOver), "xxx", {0}},
        CountdownCase{"CountNegative", {MakeRule(kGameOver, -2, {kAdmob})}, std::vector(3, kGameOver), "xxx", {-2}},
        CountdownCase{"AlternateFirst", {MakeRule(kGameOver, 1, {kAlternate, kAdmob})}, std::vector(2, kGameOver), "..", {1}},
        CountdownCase{"EmptyListOnlyCounts", {MakeRule(kGameOver, 2, {})}, std::vector(3, kGameOver), "...", {1}},
        CountdownCase{"TwoRulesOnOneState",
                      {MakeRule(kGameOver, 2, {kAdmob}), MakeRule(kGameOver, 3, {})},
                      std::vector(3, kGameOver),
                      ".x.",
                      {1, 3}},
        CountdownCase{"OtherStatesDoNotCount",
                      {MakeRule(kGameOver, 2, {kAdmob})},
                      {IngameState::Ingame_CompletedLevel, kGameOver, IngameState::Ingame_Revive, kGameOver},
                      "...x",
                      {2}},
        CountdownCase{"EmptyRuleList", {}, std::vector(2, kGameOver), "..", {}}),
    [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.name); });

// --- the level gate ---

class AdManagerLevelGateTest : public AdManagerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AdManagerLevelGateTest, NoAdAndNoRequestBeforeLevelThree) {
  const int level = GetParam();
  const bool offered = level >= AdManager::kFirstAdLevel;
  Ads().listShowInterstitialAdConfig = {MakeRule(kGameOver, 1, {kAdmob})};
  IngameManager& manager = StartPlaying(level);
  const std::size_t adCalls = TracedField("ad", "op").size();

  manager.GameOver();  // through GameStateChanged
  EXPECT_EQ(backend.adNetwork().IsShowing(), offered);
  EXPECT_EQ(Ads().IsRewardedVideoAdReady(), offered);
  EXPECT_EQ(Count("log", "line", "asked for inter "), offered ? 1u : 0u);
  if (!offered) {
    EXPECT_EQ(TracedField("ad", "op").size(), adCalls);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AdManagerLevelGateTest, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// The closed event comes on the SDK's thread; the replacement waits for the main thread.
TEST_F(AdManagerFixture, AClosedInterstitialIsReplacedByTheNextFrameStep) {
  Ads().listShowInterstitialAdConfig = {MakeRule(kGameOver, 1, {kAdmob})};
  IngameManager& manager = StartPlaying(3);
  manager.GameOver();
  ASSERT_TRUE(backend.adNetwork().IsShowing());
  AdvanceAds(AdSettings().adLengthSeconds);  // watched and closed
  const std::size_t loads = Count("ad", "op", "load_interstitial");
  Frames(1);
  EXPECT_EQ(Count("ad", "op", "load_interstitial"), loads + 1);
  Frames(3);
  EXPECT_EQ(Count("ad", "op", "load_interstitial"), loads + 1);
  AdvanceAds(AdSettings().latencySeconds);
  manager.PlayingGame();
  manager.GameOver();
  EXPECT_TRUE(backend.adNetwork().IsShowing());
}

// --- the rewarded video, handed over from the SDK's thread ---

class AdManagerRewardedTest : public AdManagerFixture {
 protected:
  // The revive view's button: the video shows 0.2 s of real time later.
  void WatchFromReviveView(IngameManager& manager) {
    manager.Revive();
    ASSERT_TRUE(Ads().IsRewardedVideoAdReady());
    Ads().ShowRewardedVideoAd();
    Frames(3);
    ASSERT_TRUE(backend.adNetwork().IsShowing());
  }
};

TEST_F(AdManagerRewardedTest, EachOutcomeIsActedOnExactlyOnceInTheNextFrame) {
  IngameManager& manager = StartPlaying(3);

  // Watched to the end: rewarded, then closed.
  WatchFromReviveView(manager);
  AdvanceAds(AdSettings().adLengthSeconds);
  EXPECT_EQ(manager.IngameState(), IngameState::Ingame_Revive);  // nothing happens on the SDK's thread
  Frames(1);
  EXPECT_EQ(manager.IngameState(), IngameState::Ingame_Playing);
  EXPECT_TRUE(manager.IsRevived());
  Frames(10);
  EXPECT_EQ(Count("state", "value", "Ingame_Playing"), 2u);  // the level start, then the continue
  EXPECT_EQ(Count("music", "op", "resume"), 1u);

  // Closed early: the reward flag starts false again for this video.
  AdvanceAds(AdSettings().latencySeconds);  // the close asked for the next video
  WatchFromReviveView(manager);
  backend.adNetwork().CloseByViewer();
  AdvanceAds(0);
  Frames(1);
  EXPECT_EQ(manager.IngameState(), IngameState::Ingame_GameOver);
  Frames(10);
  EXPECT_EQ(Count("state", "value", "Ingame_GameOver"), 1u);
  EXPECT_EQ(Count("music", "op", "stop"), 1u);
  EXPECT_EQ(Count("state", "value", "Ingame_Playing"), 2u);
  EXPECT_EQ(Count("log", "line", "HERE REWARD"), 2u);
}

// The offer ends (the count runs out, or the close button) just after the revive button: the
// video does not show, or, if it already shows, its reward does not revive a finished game.
TEST_F(AdManagerRewardedTest, AVideoActsOnlyWhileTheReviveIsOffered) {
  IngameManager& manager = StartPlaying(3);
  manager.Revive();
  Ads().ShowRewardedVideoAd();
  manager.GameOver();  // within the 0.2 s before the video shows
  Frames(3);
  EXPECT_FALSE(backend.adNetwork().IsShowing());
  EXPECT_EQ(Count("log", "line", "Revive offer ended before the rewarded video showed: not shown"), 1u);

  manager.PlayingGame();
  WatchFromReviveView(manager);
  manager.GameOver();  // an SDK that does not pause the game: the count runs out under the video
  AdvanceAds(AdSettings().adLengthSeconds);
  Frames(3);
  EXPECT_EQ(manager.IngameState(), IngameState::Ingame_GameOver);
  EXPECT_FALSE(manager.IsRevived());
  EXPECT_EQ(Count("log", "line", "Rewarded video closed after the revive offer ended: no continue or game over"), 1u);
}

TEST_F(AdManagerRewardedTest, AVideoClosedAfterTheLevelWasLeftIsSkippedAndLogged) {
  IngameManager& manager = StartPlaying(3);
  WatchFromReviveView(manager);
  world->Destroy(manager.gameObject());
  ASSERT_EQ(IngameManager::Instance, nullptr);
  AdvanceAds(AdSettings().adLengthSeconds);
  Frames(3);
  EXPECT_EQ(Count("log", "line", "Rewarded video closed after the level was left: no continue or game over"), 1u);
}

}  // namespace
}  // namespace brelloq::testing
