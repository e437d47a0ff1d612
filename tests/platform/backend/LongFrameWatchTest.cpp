/*
 * Feeds LongFrameWatch made-up frame times and checks at which frame, if any, it reports that
 * frames run long. The cases show that it judges by the median of a window, speaks once, and
 * leaves out long stalls.
 */
#include "platform/backend/LongFrameWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Draws frames `intervals` seconds apart from t = 0; the frame numbers (from 1) at which the
// watch said frames run long.
std::vector<int> Told(LongFrameWatch& watch, const std::vector<double>& intervals) {
  std::vector<int> told;
  double now = 0;
  // The first call only gives the starting time; each interval then ends in one more drawn frame.
  watch.FrameDrawn(now);
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    now += intervals[i];
    if (watch.FrameDrawn(now)) told.push_back(static_cast<int>(i) + 1);
  }
  return told;
}

std::vector<double> Repeat(double interval, int count) { return std::vector<double>(count, interval); }

TEST(LongFrameWatchTest, SaysOnceWhenTheMedianFrameOfAWindowRunsOverBudget) {
  struct Case {
    const char* name;
    std::vector<double> intervals;
    std::vector<int> told;
  };
  std::vector<double> fewSlow = Repeat(0.016, 5);
  // The mean of these five is 0.0296, over the 0.025 budget, but the median is still 0.016.
  fewSlow[1] = fewSlow[3] = 0.05;
  std::vector<double> slowAfterFast = Repeat(0.016, 7);
  // Frames 6 to 10 are two of 0.016 and three of 0.04, so their median is 0.04.
  for (int i = 0; i < 3; ++i) slowAfterFast.push_back(0.04);
  const std::vector<Case> cases = {
      {"fast frames", Repeat(0.016, 20), {}},
      {"slow frames, told once, at the first full window", Repeat(0.03, 20), {5}},
      {"two slow frames in five", fewSlow, {}},
      {"slow frames once the window holds more slow than fast", slowAfterFast, {10}},
      {"stalls are not frames", Repeat(0.5, 20), {}},
  };
  for (const Case& c : cases) {
    LongFrameWatch watch(0.025, 5);
    EXPECT_EQ(Told(watch, c.intervals), c.told) << c.name;
  }
}

}  // namespace
}  // namespace engine
