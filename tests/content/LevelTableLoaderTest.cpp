#include "TestPaths.h"
#include "content/LevelTableLoader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace brelloq {
namespace {

TEST(LevelTableLoaderTest, ReadsEveryFieldAndKeepsDefaultsOfMissingOnes) {
  const LevelTableLoadResult result = LevelTableLoader::Parse(R"({"listLevelConfig": [
    {"minLevel": 1, "maxLevel": 5,
     "playerColor": "#FF8000", "deadlyPartColor": "#10203040",
     "backgroundTopColor": [0, 0.25, 0.5, 1], "backgroundBottomColor": [1, 1, 1, 0],
     "minCenterPillarRotatingSpeed": 35, "maxCenterPillarRotatingSpeed": 55.5,
     "minCenterPillarRotatingTime": -1, "maxCenterPillarRotatingTime": 8,
     "listStackConfig": [
       {"minStackNumber": 10, "maxStackNumber": 15, "stackType": "STACK_12_PARTS",
        "stackColor": "#00ff00", "firstStackAngle": 45.5, "rotationChangeAmount": -6,
        "listIndexOfDeadlyPart": [0, 1, 11]},
       {}
     ]},
    {}
  ]})",
                                                              "fixture.json");
  ASSERT_TRUE(result.Ok()) << result.error;
  ASSERT_EQ(result.levels.size(), 2u);

  const LevelConfig& level = result.levels[0];
  EXPECT_EQ(level.MinLevel(), 1);
  EXPECT_EQ(level.MaxLevel(), 5);
  EXPECT_EQ(level.PlayerColor(), engine::Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(level.DeadlyPartColor(), engine::Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 64 / 255.0f));
  EXPECT_EQ(level.BackgroundTopColor(), engine::Color(0, 0.25f, 0.5f, 1));
  EXPECT_EQ(level.BackgroundBottomColor(), engine::Color(1, 1, 1, 0));
  EXPECT_EQ(level.MinCenterPillarRotatingSpeed(), 35);
  EXPECT_EQ(level.MaxCenterPillarRotatingSpeed(), 55.5f);
  EXPECT_EQ(level.MinCenterPillarRotatingTime(), -1);
  EXPECT_EQ(level.MaxCenterPillarRotatingTime(), 8);
  ASSERT_EQ(level.ListStackConfig().size(), 2u);

  const StackConfig& group = level.ListStackConfig()[0];
  EXPECT_EQ(group.MinStackNumber(), 10);
  EXPECT_EQ(group.MaxStackNumber(), 15);
  EXPECT_EQ(group.StackType(), StackType::STACK_12_PARTS);
  EXPECT_EQ(group.StackColor(), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(group.FirstStackAngle(), 45.5f);
  EXPECT_EQ(group.RotationChangeAmount(), -6);
  EXPECT_EQ(group.ListIndexOfDeadlyPart(), (std::vector<int>{0, 1, 11}));

  const StackConfig& defaultGroup = level.ListStackConfig()[1];
  EXPECT_EQ(defaultGroup.MinStackNumber(), 20);
  EXPECT_EQ(defaultGroup.MaxStackNumber(), 20);
  EXPECT_EQ(defaultGroup.StackType(), StackType::STACK_8_PARTS);
  EXPECT_EQ(defaultGroup.StackColor(), engine::Color::White());
  EXPECT_EQ(defaultGroup.FirstStackAngle(), 0);
  EXPECT_EQ(defaultGroup.RotationChangeAmount(), 2);
  EXPECT_TRUE(defaultGroup.ListIndexOfDeadlyPart().empty());

  const LevelConfig& defaultLevel = result.levels[1];
  EXPECT_EQ(defaultLevel.MinLevel(), 0);
  EXPECT_EQ(defaultLevel.MaxLevel(), 10);
  EXPECT_EQ(defaultLevel.PlayerColor(), engine::Color::White());
  EXPECT_EQ(defaultLevel.MinCenterPillarRotatingSpeed(), 30);
  EXPECT_EQ(defaultLevel.MaxCenterPillarRotatingSpeed(), 100);
  EXPECT_EQ(defaultLevel.MinCenterPillarRotatingTime(), 30);
  EXPECT_EQ(defaultLevel.MaxCenterPillarRotatingTime(), 60);
  EXPECT_TRUE(defaultLevel.ListStackConfig().empty());
}

struct BadTable {
  const char* what;
  std::string json;
  std::vector<std::string> expected;  // substrings of the error
};

std::string OneGroup(const std::string& groupFields) {
  return R"({"listLevelConfig": [{"listStackConfig": [{)" + groupFields + "}]}]}";
}

std::string OneLevel(const std::string& levelFields) { return R"({"listLevelConfig": [{)" + levelFields + "}]}"; }

const std::string kGroup = "listLevelConfig[0].listStackConfig[0].";

TEST(LevelTableLoaderTest, RejectsBadTablesNamingFilePathAndValue) {
  const std::vector<BadTable> cases = {
      {"malformed JSON", R"({"listLevelConfig": [ {"minLevel": 1,, } ]})",
       {"malformed JSON", "line 1, column 38"}},
      {"truncated", R"({"listLevelConfig": [)", {"malformed JSON"}},
      {"document not an object", "[]", {"expected an object"}},
      {"table missing", "{}", {"listLevelConfig: missing"}},
      {"unknown top-level field", R"({"listLevelConfig": [], "levels": 3})", {"levels: unknown field: 3"}},
      {"unknown level field", OneLevel(R"("minLvl": 4)"), {"listLevelConfig[0].minLvl: unknown field: 4"}},
      {"unknown group field", OneGroup(R"("colour": "#000000")"), {kGroup + "colour: unknown field"}},
      {"unknown stackType", OneGroup(R"("stackType": "STACK_7_PARTS")"),
       {kGroup + "stackType: unknown stackType: \"STACK_7_PARTS\""}},
      {"stackType by number", OneGroup(R"("stackType": 1)"), {kGroup + "stackType: expected a StackType name"}},
      {"integer as string", OneLevel(R"("minLevel": "1")"), {"listLevelConfig[0].minLevel: expected an integer: \"1\""}},
      {"fraction for an integer", OneGroup(R"("rotationChangeAmount": 2.5)"),
       {kGroup + "rotationChangeAmount: expected an integer: 2.5"}},
      {"integer too large", OneLevel(R"("maxLevel": 3000000000)"), {"maxLevel: integer out of range: 3000000000"}},
      {"string for a number", OneLevel(R"("maxCenterPillarRotatingSpeed": "fast")"),
       {"maxCenterPillarRotatingSpeed: expected a number: \"fast\""}},
      {"float out of range", OneLevel(R"("minCenterPillarRotatingSpeed": 1e300)"),
       {"minCenterPillarRotatingSpeed: number out of range"}},
      {"list not a list", OneLevel(R"("listStackConfig": {})"), {"listLevelConfig[0].listStackConfig: expected a list"}},
      {"record not an object", R"({"listLevelConfig": [[]]})", {"listLevelConfig[0]: expected a LevelConfig object"}},
      {"colour component above 1", OneLevel(R"("playerColor": [1, 0.5, 1.2, 1])"),
       {"listLevelConfig[0].playerColor[2]: colour component outside 0..1: 1.2"}},
      {"colour component below 0", OneGroup(R"("stackColor": [0, -0.1, 0, 1])"),
       {kGroup + "stackColor[1]: colour component outside 0..1: -0.1"}},
      {"colour of three numbers", OneLevel(R"("deadlyPartColor": [0, 0, 0])"),
       {"deadlyPartColor: expected a colour", "[0,0,0]"}},
      {"colour component not a number", OneLevel(R"("deadlyPartColor": [0, 0, "0", 1])"),
       {"deadlyPartColor[2]: expected a number"}},
      {"hex too short", OneLevel(R"("backgroundTopColor": "#12345")"), {"backgroundTopColor: malformed colour", "\"#12345\""}},
      {"hex bad digit", OneLevel(R"("backgroundTopColor": "#GG0000")"), {"malformed colour", "\"#GG0000\""}},
      {"hex without #", OneLevel(R"("backgroundBottomColor": "FF0000")"), {"malformed colour"}},
      {"negative minimum ring count", OneGroup(R"("minStackNumber": -1, "maxStackNumber": 4)"),
       {kGroup + "minStackNumber: negative ring count: -1"}},
      {"negative maximum ring count", OneGroup(R"("maxStackNumber": -2)"),
       {kGroup + "maxStackNumber: negative ring count: -2"}},
      {"maximum below minimum",
       R"({"listLevelConfig": [{}, {"listStackConfig": [{}, {"minStackNumber": 5, "maxStackNumber": 3}]}]})",
       {"listLevelConfig[1].listStackConfig[1].maxStackNumber: below minStackNumber 5: 3"}},
      {"maximum below the default minimum", OneGroup(R"("maxStackNumber": 10)"), {"below minStackNumber 20: 10"}},
      {"no positive rotating time", OneLevel(R"("minCenterPillarRotatingTime": 0, "maxCenterPillarRotatingTime": -1)"),
       {"listLevelConfig[0].maxCenterPillarRotatingTime: both rotating-time limits are 0 or less", ": -1.0"}},
      {"negative deadly index", OneGroup(R"("listIndexOfDeadlyPart": [0, -3])"),
       {kGroup + "listIndexOfDeadlyPart[1]: negative slice index: -3"}},
  };
  for (const BadTable& c : cases) {
    const LevelTableLoadResult result = LevelTableLoader::Parse(c.json, "bad.json");
    EXPECT_FALSE(result.Ok()) << c.what;
    EXPECT_TRUE(result.levels.empty()) << c.what;
    EXPECT_EQ(result.error.rfind("bad.json: ", 0), 0u) << c.what << ": " << result.error;
    for (const std::string& part : c.expected) {
      EXPECT_NE(result.error.find(part), std::string::npos) << c.what << ": \"" << result.error << "\" lacks \"" << part << "\"";
    }
  }
}

std::string Repeated(const std::string& item, int times, const std::string& separator = ",") {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i ? separator : "") + item;
  return text;
}

// Tables that would hang, crash or exhaust the game at its start: refused with one line.
TEST(LevelTableLoaderTest, RefusesWhatTheGameCouldNotBuild) {
  const std::string emptyGroup = R"({"minStackNumber": 0, "maxStackNumber": 0})";
  const std::vector<BadTable> cases = {
      {"nested 100,000 deep",
       OneLevel(R"("playerColor": )" + std::string(100000, '[') + std::string(100000, ']')),
       {"bad.json: nested deeper than 16 levels"}},
      {"a pillar that skips almost every run",
       OneLevel(R"("minCenterPillarRotatingTime": -3e38, "maxCenterPillarRotatingTime": 1)"),
       {"listLevelConfig[0].minCenterPillarRotatingTime: draws a duration of 0 or less more often than not"}},
      {"200,000 rings",
       OneGroup(R"("minStackNumber": 200000, "maxStackNumber": 200000)"),
       {"listLevelConfig[0].listStackConfig: a tower of up to 200000 rings, more than the 1000 the game builds"}},
      {"two billion rings drawn",
       OneGroup(R"("minStackNumber": 1, "maxStackNumber": 2000000000)"),
       {"a tower of up to 1999999999 rings"}},
      {"rings summed over groups",
       OneLevel(R"("listStackConfig": [)" + Repeated(R"({"minStackNumber": 501, "maxStackNumber": 501})", 2) + "]"),
       {"a tower of up to 1002 rings"}},
      {"too many groups",
       OneLevel(R"("listStackConfig": [)" + Repeated(emptyGroup, 65) + "]"),
       {"listLevelConfig[0].listStackConfig: more than 64 ring groups: 65"}},
      {"too many deadly indices",
       OneGroup(R"("listIndexOfDeadlyPart": [)" + Repeated("0", 17) + "]"),
       {kGroup + "listIndexOfDeadlyPart: more than 16 slice indices: 17"}},
      {"a pillar speed beyond reason",
       OneLevel(R"("maxCenterPillarRotatingSpeed": 1e30)"),
       {"listLevelConfig[0].maxCenterPillarRotatingSpeed: beyond the limit of 36000.0"}},
      {"a spiral step that overflows",
       OneGroup(R"("rotationChangeAmount": 2000000000)"),
       {kGroup + "rotationChangeAmount: beyond the limit of 3600.0"}},
      {"a first angle beyond reason", OneGroup(R"("firstStackAngle": -1e20)"), {kGroup + "firstStackAngle: beyond"}},
      {"too many ranges",
       R"({"listLevelConfig": [)" + Repeated("{}", 1001) + "]}",
       {"listLevelConfig: more than 1000 level ranges: 1001"}},
      {"a file beyond 4 MiB",
       OneLevel(R"("minLevel": 1)" + std::string(5 << 20, ' ')),
       {"bad.json: larger than 4 MiB"}},
  };
  for (const BadTable& c : cases) {
    const LevelTableLoadResult result = LevelTableLoader::Parse(c.json, "bad.json");
    EXPECT_FALSE(result.Ok()) << c.what;
    for (const std::string& part : c.expected) {
      EXPECT_NE(result.error.find(part), std::string::npos)
          << c.what << ": \"" << result.error << "\" lacks \"" << part << "\"";
    }
    EXPECT_LT(result.error.size(), 300u) << c.what;
  }
}

// What the game plays through all the same is said, one line each, and the table still loads.
TEST(LevelTableLoaderTest, WarnsOfDeadlySlicesThatDoNotExistAndOfLevelsNoRangeCovers) {
  const LevelTableLoadResult result = LevelTableLoader::Parse(
      R"({"listLevelConfig": [{"minLevel": 1, "maxLevel": 4, "listStackConfig": [
          {"stackType": "STACK_6_PARTS", "listIndexOfDeadlyPart": [5, 6]}]},
          {"minLevel": 10, "maxLevel": 500}]})",
      "gap.json");
  ASSERT_TRUE(result.Ok()) << result.error;
  EXPECT_EQ(result.warnings,
            (std::vector<std::string>{
                "gap.json: listLevelConfig[0].listStackConfig[0].listIndexOfDeadlyPart[1]: a STACK_6_PARTS ring has no "
                "slice 6: it marks nothing",
                "gap.json: no range covers the levels 4-9: they play an empty tower"}));
}

TEST(LevelTableLoaderTest, AcceptsEqualRingCountsAndOnePositiveRotatingTime) {
  const LevelTableLoadResult result = LevelTableLoader::Parse(
      R"({"listLevelConfig": [{"minCenterPillarRotatingTime": -1, "maxCenterPillarRotatingTime": 1,
          "listStackConfig": [{"minStackNumber": 0, "maxStackNumber": 0, "listIndexOfDeadlyPart": [7]}]}]})",
      "edge.json");
  EXPECT_TRUE(result.Ok()) << result.error;
}

TEST(LevelTableLoaderTest, MissingFileIsAnErrorNamingIt) {
  const LevelTableLoadResult result = LevelTableLoader::LoadFile("/nonexistent/levels.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find("/nonexistent/levels.json"), std::string::npos) << result.error;
}

LevelConfig Range(int minLevel, int maxLevel) {
  LevelConfig config;
  config.minLevel = minLevel;
  config.maxLevel = maxLevel;
  return config;
}

TEST(LevelTableLoaderTest, FindUncoveredLevelsTreatsMaxLevelAsExcluded) {
  const std::vector<LevelConfig> levels = {Range(1, 4), Range(2, 3), Range(6, 8), Range(9, 9)};
  EXPECT_EQ(FindUncoveredLevels(levels, 1, 10), (std::vector<int>{4, 5, 8, 9, 10}));
  EXPECT_TRUE(FindUncoveredLevels({Range(1, 500)}).empty());
  EXPECT_EQ(FindUncoveredLevels({Range(0, 499)}), (std::vector<int>{499}));
}

class LevelTableContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table = LevelTableLoader::LoadFile(BRELLOQ_SOURCE_DIR "/src/content/levels.json"); }
  static LevelTableLoadResult table;
};

LevelTableLoadResult LevelTableContentTest::table;

TEST_F(LevelTableContentTest, LoadsCleanlyAndCoversEveryLevel) {
  ASSERT_TRUE(table.Ok()) << table.error;
  EXPECT_EQ(FindUncoveredLevels(table.levels), std::vector<int>{});
}

// Every ring must leave the ball a way through, and every deadly index must name a real slice (an
// index past the ring's slices marks nothing, which is a typo in authored data).
TEST_F(LevelTableContentTest, EveryRingKeepsSafeSlicesAndNamesRealOnes) {
  ASSERT_TRUE(table.Ok()) << table.error;
  for (std::size_t l = 0; l < table.levels.size(); ++l) {
    const std::vector<StackConfig>& groups = table.levels[l].ListStackConfig();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const int slices = SliceCount(groups[g].StackType());
      const std::vector<int>& deadly = groups[g].ListIndexOfDeadlyPart();
      const std::set<int> distinct(deadly.begin(), deadly.end());
      const std::string where = "listLevelConfig[" + std::to_string(l) + "].listStackConfig[" + std::to_string(g) + "]";
      EXPECT_LE(static_cast<int>(distinct.size()) * 2, slices) << where << ": more than half the slices deadly";
      for (const int index : deadly) EXPECT_LT(index, slices) << where;
    }
  }
}

// The tallest tower bounds the level start's cost and the pillar's height.
TEST_F(LevelTableContentTest, TallestTowerStaysWithinBudget) {
  ASSERT_TRUE(table.Ok()) << table.error;
  for (const LevelConfig& level : table.levels) {
    int mostRings = 0;
    for (const StackConfig& group : level.ListStackConfig()) {
      mostRings += group.MaxStackNumber() > group.MinStackNumber() ? group.MaxStackNumber() - 1 : group.MinStackNumber();
    }
    EXPECT_LE(mostRings, 250) << "levels " << level.MinLevel() << ".." << level.MaxLevel() - 1;
  }
}

}  // namespace
}  // namespace brelloq
