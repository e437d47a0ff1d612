// Headless frames per second per core at one level, this build beside an older one in the same
// run: the balance report's autoplayed attempts at that level on one thread (`--jobs 1`), each a
// world of its own from its level start to its end, so the process's CPU time is one core's
// (its main thread only waits). The frames come from the report's closing line, the CPU time
// (user and system) from the kernel. With BRELLOQ_BEFORE set to an older build's program, that
// one runs too, in turns with this build's, and the ratio is of the two medians. Both play as the
// perfect player; BRELLOQ_CONTENT_DIR gives both the same content folder (the level table may
// differ between builds).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchWorld.h"
#include "TestPaths.h"

namespace {

// Frames per CPU second of one report run, or -1 when it failed. `player`: the player model to
// play as, for programs that have a choice of them (they play them all in a report otherwise).
double FramesPerCpuSecond(const std::string& program, int level, int attempts, bool player) {
  const auto dir = std::filesystem::temp_directory_path() / ("brelloq-headless-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string report = (dir / "report.json").string();
  const std::string output = (dir / "stderr.txt").string();
  std::vector<std::string> argv = {program,
                                   "--headless",
                                   "--autoplay",
                                   "--report",
                                   report,
                                   "--levels",
                                   std::to_string(level) + "-" + std::to_string(level),
                                   "--attempts",
                                   std::to_string(attempts),
                                   "--jobs",
                                   "1",
                                   "--seed",
                                   "9"};
  if (player) argv.insert(argv.end(), {"--player", "perfect"});
  if (const char* content = std::getenv("BRELLOQ_CONTENT_DIR")) argv.insert(argv.end(), {"--content-dir", content});
  const pid_t child = brelloq::bench::SpawnQuietly(std::move(argv), output);
  if (child < 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  std::ifstream in(output);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove_all(dir);
  // "... ; N frames in S s on 1 threads"
  const std::size_t at = text.rfind(" frames in ");
  if (at == std::string::npos) return -1;
  const std::size_t start = text.find_last_of("; ", at - 1) + 1;
  const double frames = std::atof(text.substr(start, at - start).c_str());
  const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  return cpu > 0 ? frames / cpu : -1;
}

// The one autoplayer of older builds is the perfect player of newer ones; those that do not know
// the option refuse it.
double PerfectPlayerFramesPerCpuSecond(const std::string& program, int level, int attempts) {
  const double fps = FramesPerCpuSecond(program, level, attempts, true);
  return fps > 0 ? fps : FramesPerCpuSecond(program, level, attempts, false);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void HeadlessFramesPerCore(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  // About 20,000 frames a run: short levels need more attempts.
  const int attempts = level < 50 ? 300 : 40;
  const char* before = std::getenv("BRELLOQ_BEFORE");
  std::vector<double> after, old;
  for (auto _ : state) {
    after.push_back(PerfectPlayerFramesPerCpuSecond(BRELLOQ_BINARY_DIR "/brelloq", level, attempts));
    if (before) old.push_back(PerfectPlayerFramesPerCpuSecond(before, level, attempts));
    if (after.back() < 0 || (before && old.back() < 0)) {
      state.SkipWithError("a report run failed");
      return;
    }
  }
  state.counters["fps_median"] = Median(after);
  state.counters["fps_best"] = *std::max_element(after.begin(), after.end());
  if (before) {
    state.counters["before_fps_median"] = Median(old);
    state.counters["before_fps_best"] = *std::max_element(old.begin(), old.end());
    state.counters["ratio"] = Median(after) / Median(old);
  }
}
BENCHMARK(HeadlessFramesPerCore)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(100)
    ->Arg(250)
    ->Arg(499)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
