/*
 * Checks that a recording survives being written as text and read back, and that malformed text is
 * refused with a message saying where and why. The first test joins the formatted header and turns
 * into one string and parses it, so writer and reader are held to each other and not to a fixed
 * text. The second feeds the parser hand-written lines.
 */
#include "platform/replay/Recording.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// What is written reads back to the same bits: elapsed times off the wall clock, positions, sizes.
TEST(RecordingTest, TurnsReadBackExactly) {
  RecordingHeader header;
  header.version = "0.1.0";
  // The largest 32-bit unsigned value, which a reader going through a signed 32-bit integer would
  // not give back.
  header.seed = 4294967295u;
  header.screen = {540, 960};
  // The line breaks must be escaped on writing, since a raw newline would split the header over
  // several lines.
  header.prefs = "{\n  \"SOUND_KEY\": 1\n}\n";
  header.run = {{"startScene", "Ingame"}, {"level", 40}};
  // Values such as 0.1 + 0.2, which is 0.30000000000000004 as a double, come back equal only if
  // the text carries enough digits.
  const std::vector<RecordedTurn> turns = {
      {1.0 / 60, {}, std::nullopt, false},
      {0.038375717000235454,
       {{InputEvent::Kind::Press, {270.25f, 480}}, {InputEvent::Kind::Release, {271, 481}}},
       glm::ivec2(600, 960),
       true},
      {0.1 + 0.2, {{InputEvent::Kind::Move, {-3.5f, 1e5f}}}, std::nullopt, false},
  };
  std::string text = FormatRecordingHeader(header);
  for (const RecordedTurn& turn : turns) text += FormatRecordedTurn(turn);
  const RecordingLoad load = ParseRecording(text + "{\"dt\": 0.0");  // the last line cut by a crash
  ASSERT_EQ(load.error, "");
  EXPECT_EQ(load.recording.header.seed, header.seed);
  EXPECT_EQ(load.recording.header.screen, header.screen);
  EXPECT_EQ(load.recording.header.prefs, header.prefs);
  EXPECT_EQ(load.recording.header.run, header.run);
  // Three turns and no fourth: the cut line at the end is dropped without an error.
  EXPECT_EQ(load.recording.turns, turns);
}

TEST(RecordingTest, MalformedRecordingsNameTheLineAndTheReason) {
  const std::string header = R"({"recording": "brelloq", "version": "1", "seed": 1, "screen": [540, 960]})"
                             "\n";
  // 1e300 is a valid double but overflows a float coordinate, so the parser has to check the range
  // as well as the syntax.
  const struct {
    std::string text;
    const char* expected;
  } cases[] = {
      {"", "is empty"},
      {"{\"recording\": \"other\"}\n", "line 1 is not a brelloq recording"},
      {R"({"recording": "brelloq", "version": "1", "seed": -1, "screen": [1, 1]})"
       "\n",
       "line 1 has no \"seed\""},
      {R"({"recording": "brelloq", "version": "1", "seed": 1, "screen": [0, 960]})"
       "\n",
       "line 1 has no \"screen\""},
      {header + "[[[\n", "line 2 is not valid JSON"},
      {header + "{\"in\": []}\n", "line 2 needs \"dt\""},
      {header + "{\"dt\": -1}\n", "line 2 has \"dt\" outside"},
      {header + "{\"dt\": 1e300}\n", "line 2 has \"dt\" outside"},
      {header + "{\"dt\": 0.1, \"in\": [[\"x\", 1, 2]]}\n", "line 2 has a malformed input event"},
      {header + "{\"dt\": 0.1, \"in\": [[\"p\", 1e300, 2]]}\n", "line 2 has a malformed input event"},
      {header + "{\"dt\": 0.1, \"screen\": [100000, 1]}\n", "line 2 has a malformed \"screen\""},
      {header + "{\"dt\": 0.1, \"speed\": 2}\n", "line 2 has an unknown field \"speed\""},
  };
  for (const auto& c : cases) {
    const RecordingLoad load = ParseRecording(c.text);
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << c.text << " gave: " << load.error;
    EXPECT_TRUE(load.recording.turns.empty()) << c.text;
  }
}

}  // namespace
}  // namespace engine
