// Frame times of a render benchmark, reported as the p50 and p95 frame beside the floor's.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

namespace brelloq::bench {

// Milliseconds per frame, in the order they were drawn.
class FrameTimes {
 public:
  // Times one frame: `draw` must draw it and present it.
  template <typename Draw>
  void Time(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    draw();
    times_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }

  std::size_t size() const { return times_.size(); }

  // The frame that `fraction` of the frames take at most (0.5: the median), nearest rank.
  double Percentile(double fraction) const {
    if (times_.empty()) return 0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
  }

 private:
  std::vector<double> times_;
};

// Counters p50_ms, p95_ms, floor_p50_ms, floor_p95_ms and p95_floors, the p95 frame over the
// floor's median frame: the figure the frame budget is given in.
inline void ReportFrames(benchmark::State& state, const FrameTimes& frames, const FrameTimes& floor) {
  state.counters["p50_ms"] = frames.Percentile(0.5);
  state.counters["p95_ms"] = frames.Percentile(0.95);
  state.counters["floor_p50_ms"] = floor.Percentile(0.5);
  state.counters["floor_p95_ms"] = floor.Percentile(0.95);
  const double floorMedian = floor.Percentile(0.5);
  state.counters["p95_floors"] = floorMedian > 0 ? frames.Percentile(0.95) / floorMedian : 0;
  state.counters["frames"] = static_cast<double>(frames.size());
}

}  // namespace brelloq::bench
