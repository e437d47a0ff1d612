#include "platform/replay/Recorder.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

// Keeps the lines in memory; refuses from line `refuseAt` on (0: never).
class MemorySink final : public RecordingSink {
 public:
  MemorySink(std::vector<std::string>& lines, std::size_t refuseAt) : lines_(lines), refuseAt_(refuseAt) {}
  std::string Append(const std::string& line) override {
    if (refuseAt_ > 0 && lines_.size() + 1 >= refuseAt_) return "the test's sink is full";
    lines_.push_back(line);
    return {};
  }
  std::string Place() const override { return "memory"; }

 private:
  std::vector<std::string>& lines_;
  std::size_t refuseAt_;
};

class RecorderTest : public WorldTest {
 protected:
  // Bounds of the test's own, a run's in small.
  static constexpr std::int64_t kMaxTurns = 100;
  static constexpr std::size_t kMaxBytes = 16 * 1024;

  // A new world and recorder, the world's log traced to `traceName`.
  void Start(std::size_t refuseAt = 0, const std::string& traceName = "trace.jsonl") {
    recorder = std::make_unique<Recorder>(kMaxTurns, kMaxBytes);
    world = std::make_unique<World>(Options());
    world->trace().Open(dir.File(traceName));
    lines.clear();
    RecordingHeader header;
    header.version = "test";
    header.screen = {world->screen().width, world->screen().height};
    recorder->Start(*world, std::make_unique<MemorySink>(lines, refuseAt), header, [this] { return adCloses; });
  }

  void TearDown() override {
    recorder.reset();
    WorldTest::TearDown();
  }

  // A turn that runs a frame with these pointer events.
  void Frame(double elapsed, const std::vector<InputEvent>& input = {}) {
    recorder->BeginTurn(elapsed);
    for (const InputEvent& event : input) world->input().Apply(event);
    recorder->BeginFrame(*world);
    world->input().Latch();
  }

  Recording Read() const {
    std::string text;
    for (const std::string& line : lines) text += line;
    RecordingLoad load = ParseRecording(text);
    EXPECT_EQ(load.error, "");
    return load.recording;
  }

  // The log lines that say the recording stopped, once the run is over.
  int StopLines(const std::string& traceName) {
    recorder.reset();
    world.reset();
    std::ifstream trace(dir.File(traceName));
    int count = 0;
    for (std::string line; std::getline(trace, line);)
      count += line.find("the rest of this run is not recorded") != std::string::npos;
    return count;
  }

  std::vector<std::string> lines;
  std::uint64_t adCloses = 0;
  std::unique_ptr<Recorder> recorder;
};

// What the platform changed between turns goes with the next one; a redraw (no frame: an ad
// covers the game) is kept when the next turn begins, and its input waits for the next frame.
TEST_F(RecorderTest, EachTurnKeepsItsTimeInputScreenAndAdCloses) {
  Start();
  const InputEvent press{InputEvent::Kind::Press, {10.5f, 20.25f}};
  const InputEvent release{InputEvent::Kind::Release, {11, 21}};
  Frame(1.0 / 60, {press});
  world->screen().width += 60;
  ++adCloses;
  recorder->BeginTurn(0.02);  // a redraw
  EXPECT_EQ(lines.size(), 2u) << "a redraw is kept once it is over";
  world->input().Apply(release);
  Frame(0.0171);
  const Recording recording = Read();
  const std::vector<RecordedTurn> expected = {
      {1.0 / 60, {press}, std::nullopt, false},
      {0.02, {}, glm::ivec2(world->screen().width, world->screen().height), true},
      {0.0171, {release}, std::nullopt, false},
  };
  EXPECT_EQ(recording.turns, expected);
}

// A recording is bounded: it stops at its turn or byte limit, or when its sink refuses a line,
// and says so once.
TEST_F(RecorderTest, StopsAtItsBoundsSayingSoOnce) {
  const std::vector<InputEvent> restless(20, {InputEvent::Kind::Move, {123.456f, 789.012f}});
  const struct {
    const char* name;
    std::size_t refuseAt;
    const std::vector<InputEvent>* input;
    std::int64_t turns;
  } cases[] = {
      {"the sink refuses", 5, nullptr, 10},
      {"too many turns", 0, nullptr, kMaxTurns + 10},
      {"a pointer that never rests", 0, &restless, kMaxTurns},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string traceName = std::string(c.name) + ".jsonl";
    Start(c.refuseAt, traceName);
    for (std::int64_t i = 0; i < c.turns; ++i) Frame(1.0 / 60, c.input ? *c.input : std::vector<InputEvent>{});
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size();
    const auto turns = static_cast<std::int64_t>(lines.size()) - 1;  // after the header
    EXPECT_LE(bytes, kMaxBytes);
    EXPECT_LE(turns, kMaxTurns);
    EXPECT_LT(turns, c.turns);
    EXPECT_EQ(StopLines(traceName), 1);
  }
}

}  // namespace
}  // namespace engine::testing
