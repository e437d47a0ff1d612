#include "content/LevelPalette.h"

#include <gtest/gtest.h>

#include <string>

#include "TestPaths.h"
#include "content/ColorContrast.h"
#include "content/LevelTableLoader.h"

namespace brelloq {
namespace {

TEST(ColorContrast, MatchesTheGuidelinesFiguresAndMovesOnlyWhatNeedsIt) {
  EXPECT_NEAR(ContrastRatio(engine::Color::White(), engine::Color::Black()), 21.0f, 1e-3f);
  EXPECT_NEAR(ContrastRatio(engine::Color(0.5f, 0.5f, 0.5f), engine::Color::White()), 3.98f, 0.01f);
  const engine::Color sky[] = {engine::Color(0.1f, 0.1f, 0.2f)};
  const engine::Color bright(1, 0.8f, 0.2f);
  EXPECT_EQ(WithContrast(bright, sky), bright);
  // A near-black on a night sky is lifted just enough, keeping its blue cast.
  const engine::Color lifted = WithContrast(engine::Color(0.05f, 0.05f, 0.1f), sky);
  EXPECT_GE(ContrastRatio(lifted, sky[0]), kMinimumContrast);
  EXPECT_LT(ContrastRatio(lifted, sky[0]), kMinimumContrast + 0.05f);
  EXPECT_GT(lifted.b, lifted.r);
}

// Every level range of the table, from its own colours: the deadly slices against both ends of
// the sky as drawn and every group's slices, the top bar's circles against the sky, their numbers and the
// progress fill against what they sit on. A failure names the range and the pair.
TEST(LevelPalette, EveryLevelRangeKeepsItsContrast) {
  const LevelTableLoadResult table = LevelTableLoader::LoadFile(BRELLOQ_SOURCE_DIR "/src/content/levels.json");
  ASSERT_TRUE(table.Ok()) << table.error;
  ASSERT_FALSE(table.levels.empty());
  for (const LevelConfig& config : table.levels) {
    const LevelColors level = LevelColors::Of(config);
    const std::string range = "levels " + std::to_string(config.minLevel) + "-" + std::to_string(config.maxLevel);
    const auto expect = [&](engine::Color a, engine::Color b, const char* what) {
      EXPECT_GE(ContrastRatio(a, b), kMinimumContrast) << what << " on " << range;
    };
    const SkyColors sky = SkyColorsOf(level);
    const engine::Color deadly = DeadlySliceColor(level);
    expect(deadly, sky.top, "deadly slices / sky top");
    expect(deadly, sky.bottom, "deadly slices / sky bottom");
    for (const engine::Color& stack : level.stacks) expect(deadly, stack, "deadly slices / group slices");
    const TopBarColors bar = TopBarColorsOf(level);
    expect(bar.current, sky.top, "current level circle / sky");
    expect(bar.next, sky.top, "next level circle / sky");
    expect(bar.currentText, bar.current, "current level number / its circle");
    expect(bar.nextText, bar.next, "next level number / its circle");
    expect(bar.progress, bar.track, "progress fill / its track");
  }
}

}  // namespace
}  // namespace brelloq
