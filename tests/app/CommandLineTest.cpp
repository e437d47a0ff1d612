/*
 * Feeds literal input to ParseCommandLine and ParseInputScript and checks what comes back. Both
 * return a result that carries the parsed data beside an error string, where "" means success. The
 * tests of good input assert on that string first and then read the fields. The tests of bad input
 * look for a telling part of the message, so the rest of its wording may change.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"
#include "InputScript.h"

namespace brelloq::app {
namespace {

TEST(CommandLineTest, ReadsTheRunOptions) {
  // --screenshot-at takes two arguments, a time and a path. --levels 4-9 splits into firstLevel 4
  // and lastLevel 9, and --window 720x1280 into width and height.
  const auto parsed = ParseCommandLine({"--fixed-dt", "0.0166667", "--seed", "3", "--seconds", "2",
                                        "--trace", "t.jsonl", "--level", "20", "--start-scene", "Ingame", "--levels",
                                        "4-9", "--window", "720x1280", "--screenshot-at", "1.5", "shot.png"});
  ASSERT_EQ(parsed.error, "");
  const Options& o = parsed.options;
  EXPECT_FLOAT_EQ(o.fixedDeltaTime, 0.0166667f);
  EXPECT_EQ(o.seed, 3u);
  EXPECT_EQ(o.seconds, 2);
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_EQ(o.level, 20);
  EXPECT_EQ(o.startScene, "Ingame");
  EXPECT_EQ(o.firstLevel, 4);
  EXPECT_EQ(o.lastLevel, 9);
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
  EXPECT_EQ(o.screenshotAt, 1.5);
  EXPECT_EQ(o.screenshotPath, "shot.png");
}

TEST(CommandLineTest, RefusesBadOptionsWithOneLineNamingThem) {
  const struct {
    std::vector<std::string> args;
    // Must occur somewhere in the error. Where options depend on each other it can be the other
    // one: --report alone must mention --autoplay.
    const char* mentions;
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed"},
      {{"--fixed-dt", "abc"}, "--fixed-dt"},
      {{"--fixed-dt", "1"}, "--fixed-dt"},
      {{"--level", "500"}, "--level"},
      {{"--levels", "9-4"}, "--levels"},
      {{"--ad-viewer", "skip"}, "--ad-viewer"},
      {{"--start-scene", "home"}, "--start-scene"},
      {{"--window", "10x10"}, "--window"},
      {{"--report", "r.json"}, "--autoplay"},
      {{"--headless", "--screenshot-at", "1", "s.png"}, "--screenshot-at needs the window"},
      {{"--replay", "r.jsonl", "--script", "s.json"}, "--replay plays the recording's own input"},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseCommandLine(c.args);
    EXPECT_NE(parsed.error.find(c.mentions), std::string::npos) << c.args[0] << " gave: " << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

// Whatever option reads a number (it refuses "abc") refuses NaN and the infinities too: a NaN
// passes any range check and once froze the ad schedule and the run's end.
TEST(CommandLineTest, EveryNumericOptionRefusesNonFiniteValues) {
  // Counts the options the probe below recognises, so that the test cannot pass by finding none.
  int numeric = 0;
  for (const std::string& name : OptionNames()) {
    // An option counts as numeric when "abc" draws its "expects" message, so a new numeric option
    // is covered without being listed here.
    if (ParseCommandLine({name, "abc"}).error.find(name + " expects") == std::string::npos) continue;
    ++numeric;
    // 1e999 is spelled as an ordinary number but overflows a double.
    for (const char* value : {"nan", "NaN", "-nan", "inf", "-inf", "infinity", "1e999"}) {
      // The third argument is the path --screenshot-at needs. For an option with one value it is
      // left over, and the error must still be the one about the number.
      const auto parsed = ParseCommandLine({name, value, "shot.png"});
      EXPECT_NE(parsed.error.find(name + " expects"), std::string::npos) << name << " " << value << " gave: "
                                                                         << parsed.error;
    }
  }
  EXPECT_GE(numeric, 6);  // --fixed-dt, --seconds, the three ad timings and --screenshot-at at least
}

TEST(InputScriptTest, ParsesStepsInTimeOrderWithDefaults) {
  // The steps are written at 2, 0.5 and 1 and must come back as 0.5, 1, 2. The press gives no x or
  // y and gets the default position (540, 960).
  const auto script = ParseInputScript(
      R"([{"at": 2, "do": "click", "target": "HomeViewController.PlayBtn"},
          {"at": 0.5, "do": "press"}, {"at": 1, "do": "release", "x": 10, "y": 20}])");
  ASSERT_EQ(script.error, "");
  ASSERT_EQ(script.steps.size(), 3u);
  EXPECT_EQ(script.steps[0].action, ScriptStep::Action::Press);
  EXPECT_EQ(script.steps[0].position, glm::vec2(540, 960));
  EXPECT_EQ(script.steps[1].position, glm::vec2(10, 20));
  EXPECT_EQ(script.steps[2].target, "HomeViewController.PlayBtn");
}

TEST(InputScriptTest, MalformedScriptNamesTheStepAndTheReason) {
  // Steps are counted from 0: in the third case the first tap is fine and the second, step 1,
  // lacks its time.
  const struct {
    const char* json;
    const char* expected;
  } cases[] = {
      {"{", "not valid JSON"},
      {R"({"at": 1})", "JSON array"},
      {R"([{"at": 1, "do": "tap"}, {"do": "tap"}])", "step 1 needs \"at\""},
      {R"([{"at": -1, "do": "tap"}])", "step 0 needs \"at\""},
      {R"([{"at": 1, "do": "swipe"}])", "step 0 has \"do\": \"swipe\""},
      {R"([{"at": 1, "do": "tap", "x": "left"}])", "step 0 has a non-numeric \"x\""},
      {R"([{"at": 1, "do": "tap", "y": 1e300}])", "step 0 has \"y\" beyond the screen"},
      {R"([{"at": 1, "do": "click"}])", "step 0 is a click without a \"target\""},
      {R"([{"at": 1, "do": "tap", "speed": 2}])", "step 0 has an unknown field \"speed\""},
  };
  for (const auto& c : cases) {
    const auto script = ParseInputScript(c.json);
    EXPECT_NE(script.error.find(c.expected), std::string::npos) << c.json << " gave: " << script.error;
    // One bad step discards the whole script, including the good steps before it.
    EXPECT_TRUE(script.steps.empty());
  }
}

}  // namespace
}  // namespace brelloq::app
