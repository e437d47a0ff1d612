/*
 * Lets the autoplayer play the first level of the real level table and checks the win: the ball
 * never dies, the broken stacks equal the total and the saved level becomes 2.
 */
#include <gtest/gtest.h>

#include "GameplayFixture.h"
#include "TestPaths.h"
#include "content/LevelTableLoader.h"
#include "gameplay/level/PreferencesKey.h"
#include "tools/autoplay/Autoplayer.h"

namespace brelloq::testing {
namespace {

class AutoplayTest : public GameplayTest {};

TEST_F(AutoplayTest, CompletesLevelOneAndStoresTwo) {
  UseStep(1.0f / 60);
  const LevelTableLoadResult table = LevelTableLoader::LoadFile(BRELLOQ_SOURCE_DIR "/src/content/levels.json");
  ASSERT_TRUE(table.Ok()) << table.error;
  Build(table.levels);
  InstallAutoplayer(*world);
  // 7200 frames of 1/60 s allow 120 seconds of play; running out only ends the loop, and the state
  // check after it then fails.
  for (int frame = 0; frame < 60 * 120 && manager().IngameState() != IngameState::Ingame_CompletedLevel; ++frame) {
    world->Frame(0);
    ASSERT_NE(ball().PlayerState(), PlayerState::Player_Died) << "frame " << frame;
  }
  EXPECT_EQ(manager().IngameState(), IngameState::Ingame_CompletedLevel);
  EXPECT_EQ(manager().CurrentBrokenStack(), manager().TotalStack());
  EXPECT_EQ(world->prefs().GetInt(PreferencesKey::SAVED_LEVEL_PPK), 2);
}

}  // namespace
}  // namespace brelloq::testing
