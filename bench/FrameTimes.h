// Frame times of a render benchmark, reported as the p50 and p95 frame beside the floor's.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

namespace brelloq::bench {

// The value that `fraction` of `values` are at most (0.5: the median), nearest rank.
inline double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

// Milliseconds per frame, in the order they were drawn: on the clock, and of processor time spent
// by the whole process (the rasteriser's threads included), which a busy machine changes far less.
class FrameTimes {
 public:
  // Times one frame: `draw` must draw it and present it.
  template <typename Draw>
  void Time(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessMilliseconds();
    draw();
    times_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    cpuTimes_.push_back(ProcessMilliseconds() - cpuStart);
  }

  std::size_t size() const { return times_.size(); }

  // The frame that `fraction` of the frames take at most (0.5: the median).
  double Percentile(double fraction) const { return bench::Percentile(times_, fraction); }
  double CpuPercentile(double fraction) const { return bench::Percentile(cpuTimes_, fraction); }

 private:
  static double ProcessMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
  }

  std::vector<double> times_;
  std::vector<double> cpuTimes_;
};

// Counters p50_ms, p95_ms, floor_p50_ms, floor_p95_ms and p95_floors, the p95 frame over the
// floor's median frame: the figure the frame budget is given in; and cpu_p50_ms, floor_cpu_p50_ms
// and cpu_floors, their processor time, a ratio that a loaded machine leaves nearly as it is.
inline void ReportFrames(benchmark::State& state, const FrameTimes& frames, const FrameTimes& floor) {
  state.counters["p50_ms"] = frames.Percentile(0.5);
  state.counters["p95_ms"] = frames.Percentile(0.95);
  state.counters["floor_p50_ms"] = floor.Percentile(0.5);
  state.counters["floor_p95_ms"] = floor.Percentile(0.95);
  const double floorMedian = floor.Percentile(0.5);
  state.counters["p95_floors"] = floorMedian > 0 ? frames.Percentile(0.95) / floorMedian : 0;
  state.counters["cpu_p50_ms"] = frames.CpuPercentile(0.5);
  state.counters["floor_cpu_p50_ms"] = floor.CpuPercentile(0.5);
  const double floorCpu = floor.CpuPercentile(0.5);
  state.counters["cpu_floors"] = floorCpu > 0 ? frames.CpuPercentile(0.5) / floorCpu : 0;
  state.counters["frames"] = static_cast<double>(frames.size());
}

}  // namespace brelloq::bench
