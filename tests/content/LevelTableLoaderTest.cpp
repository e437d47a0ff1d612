/*
 * Checks LevelTableLoader, which turns a JSON level table into LevelConfig records or one error
 * line, and the levels.json the game ships. Most tests pass text to Parse with a made-up file
 * name, because that name starts every message. The helpers OneGroup, OneLevel and Repeated wrap a
 * few fields into a complete table, so that a case shows only what is wrong with it. The tests at
 * the end load the real file once and hold its content to stricter rules than the loader does.
 */
#include "TestPaths.h"
#include "content/LevelTableLoader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brelloq {
namespace {

TEST(LevelTableLoaderTest, ReadsEveryFieldAndKeepsDefaultsOfMissingOnes) {
  // The two empty objects, one group and one level, are there to show the defaults; the records
  // before them set every field to something other than its default.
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
  // The lines below index into the result, so a failed load has to stop the test here and print
  // its message.
  ASSERT_TRUE(result.Ok()) << result.error;
  ASSERT_EQ(result.levels.size(), 2u);

  const LevelConfig& level = result.levels[0];
  EXPECT_EQ(level.MinLevel(), 1);
  EXPECT_EQ(level.MaxLevel(), 5);
  // Six hex digits leave alpha at 1. FF, 80 and 00 become 255/255, 128/255 and 0.
  EXPECT_EQ(level.PlayerColor(), engine::Color(1, 128 / 255.0f, 0, 1));
  // With eight digits the last pair is alpha: hex 40 is 64, so 64/255.
  EXPECT_EQ(level.DeadlyPartColor(), engine::Color(16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 64 / 255.0f));
  EXPECT_EQ(level.BackgroundTopColor(), engine::Color(0, 0.25f, 0.5f, 1));
  EXPECT_EQ(level.BackgroundBottomColor(), engine::Color(1, 1, 1, 0));
  EXPECT_EQ(level.MinCenterPillarRotatingSpeed(), 35);
  EXPECT_EQ(level.MaxCenterPillarRotatingSpeed(), 55.5f);
  // A negative lower limit is accepted as long as the range does not draw durations of 0 or less
  // more often than not; -1 to 8 does not.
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
  // Both counts default to 20, so a group that sets only a maximum below 20 is refused. The
  // rejection cases rely on that.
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

// One table that must be refused. Its label is printed on failure, because the JSON itself can be
// megabytes long.
struct BadTable {
  const char* what;
  std::string json;
  // Every one of these must occur in the message, in no particular order.
  std::vector<std::string> expected;  // substrings of the error
};

// Wraps the fields of one ring group in a complete table. The text goes in unparsed, so a case can
// also pass broken JSON.
std::string OneGroup(const std::string& groupFields) {
  return R"({"listLevelConfig": [{"listStackConfig": [{)" + groupFields + "}]}]}";
}

// The same for the fields of one level range, which leaves its groups to the case.
std::string OneLevel(const std::string& levelFields) { return R"({"listLevelConfig": [{)" + levelFields + "}]}"; }

// The path that messages give for the group made by OneGroup.
const std::string kGroup = "listLevelConfig[0].listStackConfig[0].";

// Each case has to name the place down to the list index and, for most, the value found there.
// Only parts of the message are compared here; the next test pins whole ones.
TEST(LevelTableLoaderTest, RejectsBadTablesNamingFilePathAndValue) {
  // Columns count from 1: in the first case the second of the two commas is character 38. A
  // maximum of -2 is also below the default minimum of 20, yet it must be reported as negative, so
  // the sign is checked first. A limit given as -1 is shown as -1.0 because the message prints a
  // floating-point number.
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
    // A refused table hands over no levels at all, not the ones read before the error.
    EXPECT_TRUE(result.levels.empty()) << c.what;
    // rfind with start position 0 can match only at the front, so this tests for a prefix.
    EXPECT_EQ(result.error.rfind("bad.json: ", 0), 0u) << c.what << ": " << result.error;
    for (const std::string& part : c.expected) {
      EXPECT_NE(result.error.find(part), std::string::npos) << c.what << ": \"" << result.error << "\" lacks \"" << part << "\"";
    }
  }
}

// Whole messages, where the first of several problems is the one said: fields in name order
// (a repeated name keeps its last value), a record's fields before its checks, the document's
// syntax before its fields, and the value shown as compact JSON.
TEST(LevelTableLoaderTest, SaysTheFirstProblemInFullAndKeepsTheLastOfRepeatedFields) {
  // Several cases hold two faults to fix which one is told. With maxStackNumber 3 and stackType 5,
  // the maximum is below the default minimum of 20, but that is a check on the finished record, so
  // the wrong stackType comes first. Depth and syntax errors go by position: two commas before the
  // deep brackets give the syntax error at column 31, and the same commas after them give the
  // depth error.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"levels": 1, "a": 2})", "a: unknown field: 2"},
      {R"({})", "listLevelConfig: missing: {}"},
      {R"({"listLevelConfig": [1, {"minLevel": "x"}]})", "listLevelConfig[0]: expected a LevelConfig object: 1"},
      {OneLevel(R"("minLevel": "a", "listStackConfig": 3)"), "listLevelConfig[0].listStackConfig: expected a list: 3"},
      {OneLevel(R"("minLevel": 1e2, "maxLevel": 1E+2)"), "listLevelConfig[0].maxLevel: expected an integer: 100.0"},
      {OneLevel(R"("minLevel": 4, "minLevel": "a")"), "listLevelConfig[0].minLevel: expected an integer: \"a\""},
      {OneLevel(R"("minLevel": true, "maxLevel": null)"), "listLevelConfig[0].maxLevel: expected an integer: null"},
      {OneLevel(R"("minLevel": 18446744073709551616)"),
       "listLevelConfig[0].minLevel: expected an integer: 1.8446744073709552e+19"},
      {OneLevel(R"("minLevel": -0.0)"), "listLevelConfig[0].minLevel: expected an integer: -0.0"},
      {OneLevel(R"("playerColor": [0, 1, 0.5, 2], "deadlyPartColor": "bad")"),
       "listLevelConfig[0].deadlyPartColor: malformed colour, expected \"#RRGGBB\" or \"#RRGGBBAA\": \"bad\""},
      {OneLevel(
           R"("zz": {"b": 1, "a": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23]})"),
       "listLevelConfig[0].zz: unknown field: {\"a\":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23],"
       "\"b\":1}"},
      {OneLevel(
           R"("zz": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27])"),
       "listLevelConfig[0].zz: unknown field: [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27"
       "]"},
      {R"({"listLevelConfig": [], "\u00e9\ud83d\ude00": 1})", "\u00e9\U0001F600: unknown field: 1"},
      {OneGroup(R"("maxStackNumber": 3, "stackType": 5)"),
       kGroup + "stackType: expected a StackType name such as \"STACK_8_PARTS\": 5"},
      {OneGroup(R"("stackType": "A\"B\n\/")"), kGroup + "stackType: unknown stackType: \"A\\\"B\\n/\""},
      {R"({"listLevelConfig": [ {"minLevel": 1,, } ]})",
       "malformed JSON: parse error at line 1, column 38: syntax error while parsing object key - unexpected ','; "
       "expected string literal"},
      {R"({"listLevelConfig": []} x)",
       "malformed JSON: parse error at line 1, column 25: syntax error while parsing value - invalid literal; last "
       "read: '\"listLevelConfig\": []} x'; expected end of input"},
      {"",
       "malformed JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
       "input; expected '[', '{', or a literal"},
      {OneLevel(R"("minLevel": 01)"),
       "malformed JSON: parse error at line 1, column 36: syntax error while parsing object - unexpected number "
       "literal; expected '}'"},
      {OneLevel("\"playerColor\": \"#FF\t0000\""),
       "malformed JSON: parse error at line 1, column 42: syntax error while parsing value - invalid string: control "
       "character U+0009 (HT) must be escaped to \\u0009 or \\t; last read: '\"#FF<U+0009>'"},
      {OneLevel("\"s\xC3\x28\": 1"),
       "malformed JSON: parse error at line 1, column 26: syntax error while parsing object key - invalid string: "
       "ill-formed UTF-8 byte; last read: '\"s\xC3\x28'; expected string literal"},
      {OneLevel(R"("minCenterPillarRotatingSpeed": 1e400)"), "malformed JSON: number overflow parsing '1e400'"},
      {OneLevel(R"("minLevel": 1.)"),
       "malformed JSON: parse error at line 1, column 37: syntax error while parsing value - invalid number; expected "
       "digit after '.'; last read: '1.}'"},
      {OneLevel(R"("minLevel": "\ud800")"),
       "malformed JSON: parse error at line 1, column 42: syntax error while parsing value - invalid string: surrogate "
       "U+D800..U+DBFF must be followed by U+DC00..U+DFFF; last read: '\"\\ud800\"'"},
      // Seventeen empty lists nest 16 deep; a value inside the innermost nests 17 deep.
      {std::string(17, '[') + std::string(17, ']'),
       "(document): expected an object with listLevelConfig: " + std::string(17, '[') + std::string(17, ']')},
      {std::string(17, '[') + "1" + std::string(17, ']'), "nested deeper than 16 levels"},
      {OneLevel(R"("a": [1,,)" + std::string(30, '[')),
       "malformed JSON: parse error at line 1, column 31: syntax error while parsing value - unexpected ','; expected "
       "'[', '{', or a literal"},
      {OneLevel(R"("a": )" + std::string(30, '[') + "1,,"), "nested deeper than 16 levels"},
  };
  for (const auto& [json, message] : cases) {
    // Compares the whole line, so a change to the wording, the path or the way a value is printed
    // fails here. Part of the text is that of nlohmann's parser, which the loader's messages have
    // to match.
    EXPECT_EQ(LevelTableLoader::Parse(json, "t.json").error, "t.json: " + message) << json;
  }

  // The second minLevel replaces the first before any type is checked, so the "a" is no error. The
  // case above has them the other way round and fails.
  const LevelTableLoadResult repeated =
      LevelTableLoader::Parse(OneLevel(R"("minLevel": "a", "minLevel": 4)"), "t.json");
  ASSERT_TRUE(repeated.Ok()) << repeated.error;
  EXPECT_EQ(repeated.levels[0].minLevel, 4);
}

// Numbers in every spelling and whitespace around the document are all read.
TEST(LevelTableLoaderTest, ReadsEverySpellingOfValidJson) {
  // -0 counts as an integer and gives 0, while -0.0 in the test above is refused for the same
  // field. -5E-1 is -0.5 and 1.25e+1 is 12.5. The document also starts with a space and ends with
  // a newline, tab, carriage return and space.
  const LevelTableLoadResult result = LevelTableLoader::Parse(
      " {\"listLevelConfig\":[{\"minLevel\":-0,\"maxLevel\":20,\"minCenterPillarRotatingTime\":-5E-1,"
      "\"maxCenterPillarRotatingTime\":1.25e+1,\"minCenterPillarRotatingSpeed\":0.000001,"
      "\"maxCenterPillarRotatingSpeed\":1e-1,\"playerColor\":[0,1,0.5,1e0],\"listStackConfig\":[{\"stackType\":"
      "\"STACK_6_PARTS\",\"firstStackAngle\":-1.5}]}]}\n\t\r ",
      "t.json");
  ASSERT_TRUE(result.Ok()) << result.error;
  const LevelConfig& level = result.levels[0];
  EXPECT_EQ(level.minLevel, 0);
  EXPECT_EQ(level.maxLevel, 20);
  EXPECT_EQ(level.minCenterPillarRotatingTime, -0.5f);
  EXPECT_EQ(level.maxCenterPillarRotatingTime, 12.5f);
  EXPECT_EQ(level.minCenterPillarRotatingSpeed, 0.000001f);
  // The literal has an f because the field is a float: the value read must be the float nearest to
  // 0.1.
  EXPECT_EQ(level.maxCenterPillarRotatingSpeed, 0.1f);
  EXPECT_EQ(level.playerColor, engine::Color(0, 1, 0.5f, 1));
  EXPECT_EQ(level.listStackConfig[0].stackType, StackType::STACK_6_PARTS);
  EXPECT_EQ(level.listStackConfig[0].firstStackAngle, -1.5f);
}

// The plain spelling is read by the loader's own reader; a byte-order mark sends the whole file
// to nlohmann's. Both must read every value alike, down to the value a message shows.
TEST(LevelTableLoaderTest, ReadsEveryValueAlikeWithOrWithoutAByteOrderMark) {
  // Many values sit on either side of a limit. 2147483647 is the largest 32-bit int and 2147483648
  // the first beyond it; 18446744073709551615 is the largest unsigned 64-bit value, and
  // -9223372036854775809 is one below the smallest signed one. 1e-400 is too small for a double,
  // 2.5e-310 is a subnormal one, and 4e38 fits a double but not a float. The last value has
  // repeated and unsorted names inside nested lists.
  const std::vector<std::string> values = {"0",
                                           "-0",
                                           "7",
                                           "-12",
                                           "2147483647",
                                           "2147483648",
                                           "-2147483649",
                                           "999999999999999999",
                                           "-999999999999999999",
                                           "1000000000000000000",
                                           "18446744073709551615",
                                           "18446744073709551616",
                                           "-9223372036854775809",
                                           "0.5",
                                           "-0.0",
                                           "1e2",
                                           "1E+2",
                                           "-5E-1",
                                           "1.25e+1",
                                           "0.000001",
                                           "1e-400",
                                           "2.5e-310",
                                           "1e300",
                                           "3.4028235e38",
                                           "4e38",
                                           "1.7976931348623157e308",
                                           "\"a b\"",
                                           "\"\\u0041\\n\"",
                                           "true",
                                           "false",
                                           "null",
                                           "[]",
                                           "{}",
                                           R"([1, [2.5, {"b": 3, "a": 4, "a": 5}]])"};
  for (const std::string& value : values) {
    // Each value goes into an integer field, a float field and an unknown one. The unknown field
    // is refused whatever it holds, and its message prints the value, which is how the two
    // readers' idea of strings, lists and objects gets compared.
    for (const std::string field : {R"("minLevel": )", R"("maxCenterPillarRotatingTime": )", R"("zz": )"}) {
      const std::string plain = OneLevel(field + value);
      const LevelTableLoadResult ours = LevelTableLoader::Parse(plain, "t.json");
      // These three bytes are the UTF-8 byte-order mark; the text after them is the same.
      std::string marked = "\xEF\xBB\xBF";
      marked += plain;
      const LevelTableLoadResult theirs = LevelTableLoader::Parse(marked, "t.json");
      // Compared before the check for success, so a value that one reader takes and the other
      // refuses fails here.
      EXPECT_EQ(ours.error, theirs.error) << plain;
      // A refused table has no levels[0] to look at.
      if (!ours.Ok() || !theirs.Ok()) continue;
      EXPECT_EQ(ours.levels[0].minLevel, theirs.levels[0].minLevel) << plain;
      EXPECT_EQ(ours.levels[0].maxCenterPillarRotatingTime, theirs.levels[0].maxCenterPillarRotatingTime) << plain;
    }
  }
}

// Joins copies of an item with the separator between them and none at the ends: "{}" three times
// gives "{},{},{}". Zero times gives an empty string.
std::string Repeated(const std::string& item, int times, const std::string& separator = ",") {
  std::string text;
  for (int i = 0; i < times; ++i) text += (i ? separator : "") + item;
  return text;
}

// Tables that would hang, crash or exhaust the game at its start: refused with one line.
TEST(LevelTableLoaderTest, RefusesWhatTheGameCouldNotBuild) {
  // A group without rings, so that 65 of them break the limit on groups and not the one on rings.
  const std::string emptyGroup = R"({"minStackNumber": 0, "maxStackNumber": 0})";
  // Many cases go just past a limit: 65 groups for 64, 17 indices for 16, 1001 ranges for 1000,
  // and two groups of 501 rings for a tower of 1000. The maximum of a ring draw is excluded, so 1
  // to 2000000000 is reported as up to 1999999999, while equal counts of 200000 give 200000. The
  // large file is valid JSON padded with 5 MiB of spaces, so its size alone must get it refused.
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
    // The message must stay short even when the input is not: a quarter of a megabyte of brackets
    // may not be echoed back.
    EXPECT_LT(result.error.size(), 300u) << c.what;
  }
}

// What the game plays through all the same is said, one line each, and the table still loads.
TEST(LevelTableLoaderTest, WarnsOfDeadlySlicesThatDoNotExistAndOfLevelsNoRangeCovers) {
  // A 6-part ring has slices 0 to 5, so index 5 is fine and index 6, second in its list, gets the
  // warning. maxLevel is excluded: the first range covers levels 1 to 3 and the second starts at
  // 10, which leaves 4 to 9.
  const LevelTableLoadResult result = LevelTableLoader::Parse(
      R"({"listLevelConfig": [{"minLevel": 1, "maxLevel": 4, "listStackConfig": [
          {"stackType": "STACK_6_PARTS", "listIndexOfDeadlyPart": [5, 6]}]},
          {"minLevel": 10, "maxLevel": 500}]})",
      "gap.json");
  ASSERT_TRUE(result.Ok()) << result.error;
  // Comparing the whole list also fixes the order, slices before uncovered levels, and shows that
  // the end of the second range at 500 gives no warning.
  EXPECT_EQ(result.warnings,
            (std::vector<std::string>{
                "gap.json: listLevelConfig[0].listStackConfig[0].listIndexOfDeadlyPart[1]: a STACK_6_PARTS ring has no "
                "slice 6: it marks nothing",
                "gap.json: no range covers the levels 4-9: they play an empty tower"}));
}

// The accepting side of the limits that the tests above cross.
TEST(LevelTableLoaderTest, AcceptsEqualRingCountsAndOnePositiveRotatingTime) {
  // From -1 to 1, a duration of 0 or less is no likelier than a positive one, so the range just
  // passes. Both ring counts may be 0, and index 7 is the last slice of the default 8-part ring.
  const LevelTableLoadResult result = LevelTableLoader::Parse(
      R"({"listLevelConfig": [{"minCenterPillarRotatingTime": -1, "maxCenterPillarRotatingTime": 1,
          "listStackConfig": [{"minStackNumber": 0, "maxStackNumber": 0, "listIndexOfDeadlyPart": [7]}]}]})",
      "edge.json");
  EXPECT_TRUE(result.Ok()) << result.error;
}

TEST(LevelTableLoaderTest, MissingFileIsAnErrorNamingIt) {
  // A file that cannot be read must come back as an error in the result like any other, with the
  // path in it.
  const LevelTableLoadResult result = LevelTableLoader::LoadFile("/nonexistent/levels.json");
  EXPECT_FALSE(result.Ok());
  EXPECT_NE(result.error.find("/nonexistent/levels.json"), std::string::npos) << result.error;
}

// A range with only its limits set, which is all that FindUncoveredLevels needs here. maxLevel is
// the first level after the range.
LevelConfig Range(int minLevel, int maxLevel) {
  LevelConfig config;
  config.minLevel = minLevel;
  config.maxLevel = maxLevel;
  return config;
}

TEST(LevelTableLoaderTest, FindUncoveredLevelsTreatsMaxLevelAsExcluded) {
  // Range 1-4 covers levels 1, 2 and 3, range 2-3 lies inside it, range 6-8 covers 6 and 7, and
  // range 9-9 is empty. Of the levels 1 to 10 that leaves 4, 5, 8, 9 and 10.
  const std::vector<LevelConfig> levels = {Range(1, 4), Range(2, 3), Range(6, 8), Range(9, 9)};
  EXPECT_EQ(FindUncoveredLevels(levels, 1, 10), (std::vector<int>{4, 5, 8, 9, 10}));
  // Without limits the search runs from level 1 to 499: a range of 1-500 leaves nothing, although
  // it does not cover level 0, and one of 0-499 leaves just 499.
  EXPECT_TRUE(FindUncoveredLevels({Range(1, 500)}).empty());
  EXPECT_EQ(FindUncoveredLevels({Range(0, 499)}), (std::vector<int>{499}));
}

// Loads the shipped table once for the tests below, which only read it. The set-up does not judge
// the result, so each test first asserts that the load worked.
class LevelTableContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table = LevelTableLoader::LoadFile(BRELLOQ_SOURCE_DIR "/src/content/levels.json"); }
  // Static because SetUpTestSuite runs without a test object, and each test gets a new one.
  static LevelTableLoadResult table;
};

// The declaration in the class reserves no storage; this definition does.
LevelTableLoadResult LevelTableContentTest::table;

TEST_F(LevelTableContentTest, LoadsCleanlyAndCoversEveryLevel) {
  ASSERT_TRUE(table.Ok()) << table.error;
  // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
  // print the missing levels.
  EXPECT_EQ(FindUncoveredLevels(table.levels), std::vector<int>{});
}

// Every ring must leave the ball a way through, and every deadly index must name a real slice (an
// index past the ring's slices marks nothing, which is a typo in authored data).
TEST_F(LevelTableContentTest, EveryRingKeepsSafeSlicesAndNamesRealOnes) {
  ASSERT_TRUE(table.Ok()) << table.error;
  // Goes by index because the place is written into the message the way the loader writes it.
  for (std::size_t l = 0; l < table.levels.size(); ++l) {
    const std::vector<StackConfig>& groups = table.levels[l].ListStackConfig();
    for (std::size_t g = 0; g < groups.size(); ++g) {
      const int slices = SliceCount(groups[g].StackType());
      const std::vector<int>& deadly = groups[g].ListIndexOfDeadlyPart();
      // A repeated index marks the same slice again, so duplicates must not count towards the
      // share of deadly slices.
      const std::set<int> distinct(deadly.begin(), deadly.end());
      const std::string where = "listLevelConfig[" + std::to_string(l) + "].listStackConfig[" + std::to_string(g) + "]";
      // Doubling the count avoids a rounded division. A ring of 8 may have 4 deadly slices, since
      // 4 * 2 = 8, but not 5.
      EXPECT_LE(static_cast<int>(distinct.size()) * 2, slices) << where << ": more than half the slices deadly";
      // Only the upper end needs a test here, as the loader already refuses negative indices.
      for (const int index : deadly) EXPECT_LT(index, slices) << where;
    }
  }
}

// The tallest tower bounds the level start's cost and the pillar's height.
TEST_F(LevelTableContentTest, TallestTowerStaysWithinBudget) {
  ASSERT_TRUE(table.Ok()) << table.error;
  for (const LevelConfig& level : table.levels) {
    // Starts again for each range, since the groups of one range stack up into one tower.
    int mostRings = 0;
    for (const StackConfig& group : level.ListStackConfig()) {
      // Adds the most rings a group can draw. The maximum is excluded, so 10 to 15 gives at most
      // 14, but with equal counts the group has exactly that many. Subtracting 1 there as well
      // would count a ring too few.
      mostRings += group.MaxStackNumber() > group.MinStackNumber() ? group.MaxStackNumber() - 1 : group.MinStackNumber();
    }
    // The budget for the shipped table is well below the 1000 rings at which the loader refuses
    // one. The message subtracts 1 from MaxLevel to name the last level that plays this range.
    EXPECT_LE(mostRings, 250) << "levels " << level.MinLevel() << ".." << level.MaxLevel() - 1;
  }
}

}  // namespace
}  // namespace brelloq
