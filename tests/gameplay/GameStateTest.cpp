/*
 * Drives a built level through its state changes and checks who is told, what gets stored and
 * which ring counts as closest. Each test builds a level, runs one frame so that play starts, then
 * calls the manager or shatters rings directly instead of playing the ball down. State is read
 * back from the manager, the preferences and a listener component.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameplayFixture.h"
#include "gameplay/level/PreferencesKey.h"
#include "platform/particles/ParticleSystem.h"

namespace brelloq::testing {
namespace {

// Records every GameStateChanged it hears while enabled.
class StateRecorder : public engine::Component {
 public:
  std::vector<IngameState> heard;
  void Hear(IngameState state) { heard.push_back(state); }

 protected:
  void OnEnable() override { IngameManager::GameStateChanged.Add(this, &StateRecorder::Hear); }
  // GameStateChanged belongs to the class, not to one manager, so a recorder must unsubscribe
  // before it goes away with its world.
  void OnDisable() override { IngameManager::GameStateChanged.Remove(this, &StateRecorder::Hear); }
};

class GameStateTest : public GameplayTest {};

TEST_F(GameStateTest, EventIsRaisedOnlyWhenTheStateChanges) {
  Build({AllLevels({Group(3)})});
  // Added before the first frame, so the start of play is the first event heard. Of each doubled
  // call below, only the first adds one.
  auto& recorder = world->CreateGameObject("Recorder").AddComponent<StateRecorder>();
  Frames(1);
  manager().GameOver();
  manager().GameOver();
  manager().PlayingGame();
  manager().PlayingGame();
  EXPECT_EQ(recorder.heard, (std::vector<IngameState>{IngameState::Ingame_Playing, IngameState::Ingame_GameOver,
                                                      IngameState::Ingame_Playing}));
}

TEST_F(GameStateTest, CompletionStoresTheNextLevelOutsideTestingMode) {
  struct Case {
    int saved;
    int testingLevel;
    int stored;
    int currentLevelAfter;
  };
  // Saved 499 wraps: 1 is stored and CurrentLevel drops to 0. Testing level 7 leaves the saved 3
  // alone.
  for (const Case& c : {Case{1, 0, 2, 1}, Case{498, 0, 499, 498}, Case{499, 0, 1, 0}, Case{3, 7, 3, 7}}) {
    UseStep(kStep);
    world->prefs().SetInt(PreferencesKey::SAVED_LEVEL_PPK, c.saved);
    Build({AllLevels({Group(2)})}, c.testingLevel);
    Frames(1);
    for (engine::ParticleSystem* effect : manager().completedLevelEffects) {
      EXPECT_FALSE(effect->gameObject().activeSelf());
    }
    manager().CompletedLevel();
    EXPECT_EQ(manager().IngameState(), IngameState::Ingame_CompletedLevel);
    EXPECT_EQ(world->prefs().GetInt(PreferencesKey::SAVED_LEVEL_PPK), c.stored) << "saved " << c.saved;
    EXPECT_EQ(manager().CurrentLevel(), c.currentLevelAfter);
    for (engine::ParticleSystem* effect : manager().completedLevelEffects) EXPECT_TRUE(effect->isPlaying());
  }
}

TEST_F(GameStateTest, PlatformSearchSkipsShatteredAndFreeRings) {
  Build({AllLevels({Group(3)})});
  Frames(1);
  const auto rings = Rings();
  StackController* found = nullptr;
  // The top ring's centre is at -1 and it is 0.5 high: -1 + 0.25 = -0.75. The next lies 2 lower.
  EXPECT_FLOAT_EQ(manager().GetTopYAxisOfClosestPlatform(found), -0.75f);
  EXPECT_EQ(found, rings[0]);

  rings[0]->ShatterAllParts();  // still active, flying apart for a second
  EXPECT_FLOAT_EQ(manager().GetTopYAxisOfClosestPlatform(found), -2.75f);
  EXPECT_EQ(found, rings[1]);

  rings[1]->ShatterAllParts();
  rings[2]->ShatterAllParts();
  EXPECT_EQ(manager().CurrentBrokenStack(), 3);
  // The measured ring lies free at the origin, above every placed one: it is not seen either.
  EXPECT_FLOAT_EQ(manager().GetTopYAxisOfClosestPlatform(found), manager().BottomPillarTrans()->position().y);
  EXPECT_EQ(found, nullptr);
}

}  // namespace
}  // namespace brelloq::testing
