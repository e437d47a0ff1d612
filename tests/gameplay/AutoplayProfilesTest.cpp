#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "TestPaths.h"
#include "content/LevelTableLoader.h"
#include "support/CoreFixture.h"
#include "tools/autoplay/PlayerProfile.h"
#include "tools/report/AttemptRunner.h"
#include "tools/report/LevelStats.h"

namespace brelloq::testing {
namespace {

class AutoplayProfilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    table = new LevelTableLoadResult(LevelTableLoader::LoadFile(BRELLOQ_SOURCE_DIR "/src/content/levels.json"));
  }
  static void TearDownTestSuite() { delete table; }

  AttemptResult Play(const std::string& player, int level, std::uint32_t seed, float step = 1.0f / 60) const {
    return Play(table->levels, player, level, seed, step);
  }
  AttemptResult Play(const std::vector<LevelConfig>& levels, const std::string& player, int level, std::uint32_t seed,
                     float step = 1.0f / 60) const {
    AttemptSetup setup;
    setup.levelTable = &levels;
    setup.level = level;
    setup.seed = seed;
    setup.player = FindPlayerProfile(player);
    setup.playerSeed = seed * 7919u;
    setup.fixedDeltaTime = step;
    setup.maxSeconds = 300;
    setup.dataDir = dir.str();
    return PlayAttempt(setup);
  }

  static LevelTableLoadResult* table;
  engine::testing::TempDir dir;
};

LevelTableLoadResult* AutoplayProfilesTest::table = nullptr;

TEST_F(AutoplayProfilesTest, EachPlayerIsTheSameForASeedAndPlayersDiffer) {
  ASSERT_TRUE(table->Ok()) << table->error;
  std::vector<std::int64_t> frames;
  for (const std::string player : {"expert", "average", "novice", "holder", "perfect"}) {
    const AttemptResult first = Play(player, 150, 11);
    const AttemptResult again = Play(player, 150, 11);
    EXPECT_EQ(first.frames, again.frames) << player;
    EXPECT_EQ(first.completed, again.completed) << player;
    EXPECT_EQ(first.deathRing, again.deathRing) << player;
    frames.push_back(first.frames);
  }
  // Same towers, different people: no two of them play the level frame for frame alike.
  for (std::size_t a = 0; a < frames.size(); ++a) {
    for (std::size_t b = a + 1; b < frames.size(); ++b) EXPECT_NE(frames[a], frames[b]) << a << " and " << b;
  }
}

// Holding the screen from the start and never letting go wins the first levels at most: from
// level 4 on the first ring of every group has a deadly slice under the ball when play starts,
// whatever the tower's order, and the held fall never earns immortal mode before it.
TEST_F(AutoplayProfilesTest, HolderDiesFromLevelFourOn) {
  ASSERT_TRUE(table->Ok()) << table->error;
  for (const int level : {4, 50, 200, 499}) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      const AttemptResult attempt = Play("holder", level, seed);
      EXPECT_TRUE(attempt.died) << "level " << level << ", seed " << seed;
    }
    for (const float step : {1.0f / 30, 1.0f / 240}) {
      EXPECT_TRUE(Play("holder", level, 6, step).died) << "level " << level << ", step " << step;
    }
  }
}

// Timing noise makes a move early or late, never lost: with no deadly slice anywhere the way is
// always clear, and every person smashes down the tower within moments, whatever its noise.
TEST_F(AutoplayProfilesTest, NoisyPlayersPressWhenTheWayIsClear) {
  const std::vector<LevelConfig> harmless = {AllLevels({Group(12)})};
  for (const std::string player : {"expert", "average", "novice"}) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      const AttemptResult attempt = Play(harmless, player, 5, seed);
      EXPECT_TRUE(attempt.completed) << player << ", seed " << seed;
      EXPECT_LT(attempt.seconds, 10) << player << ", seed " << seed;
    }
  }
}

// A person plays in seconds, not frames: what a player completes at 1/60 s it completes as often
// at shorter frames, within the 95% interval of the rate.
TEST_F(AutoplayProfilesTest, PlayersCompleteAsOftenAtEveryFrameRate) {
  ASSERT_TRUE(table->Ok()) << table->error;
  constexpr int kAttempts = 12;
  for (const std::string player : {"expert", "average"}) {
    std::vector<int> completions;
    for (const float step : {1.0f / 60, 1.0f / 120, 1.0f / 240}) {
      int completed = 0;
      for (std::uint32_t seed = 1; seed <= kAttempts; ++seed) completed += Play(player, 12, seed, step).completed;
      completions.push_back(completed);
    }
    const auto [low, high] = CompletionInterval(completions[0], kAttempts);
    for (const int completed : completions) {
      const double rate = static_cast<double>(completed) / kAttempts;
      EXPECT_GE(rate, low) << player << ": " << completed << " against " << completions[0];
      EXPECT_LE(rate, high) << player << ": " << completed << " against " << completions[0];
    }
  }
}

}  // namespace
}  // namespace brelloq::testing
