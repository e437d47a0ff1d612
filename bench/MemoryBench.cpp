// The game's own process at a phone's 1080 x 1920, at the level with the tallest tower for five
// seconds, with its GL driver's libraries and buffers: the most memory it held resident, and what
// it held over its last second. With `death`, the player holds the screen from the first second
// and dies about a second later: the death's screenshot is in both figures, and the last
// second's figure next to the run without a death shows whether its memory came back. The peak
// is the kernel's high-water mark for the child, start-up included. With BRELLOQ_BEFORE set to
// an older build's program, that one runs beside this build's, in turns. Needs a display (run
// under xvfb-run; LP_NUM_THREADS=2 for the 2-core figure).
#ifdef BRELLOQ_HAS_DESKTOP

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchWorld.h"
#include "LevelTable.h"
#include "TestPaths.h"

namespace {

struct Resident {
  double peakMb = -1;       // -1: the program did not start or did not exit cleanly
  double lastSecondMb = 0;  // the median of what it held over its last second
};

double ResidentMb(pid_t child) {
  std::ifstream statm("/proc/" + std::to_string(child) + "/statm");
  long pages = 0;
  long resident = 0;
  if (!(statm >> pages >> resident)) return -1;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Runs the command with its output thrown away, looking at its resident size every 20 ms until it
// exits.
Resident Measure(std::vector<std::string> argv) {
  const pid_t child = brelloq::bench::SpawnQuietly(std::move(argv));
  if (child < 0) return {};
  struct Sample {
    std::chrono::steady_clock::time_point at;
    double mb;
  };
  std::vector<Sample> samples;
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, WNOHANG, &usage) == 0) {
    if (const double mb = ResidentMb(child); mb > 0) samples.push_back({std::chrono::steady_clock::now(), mb});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || samples.size() < 3) return {};
  // The very last samples may catch the program closing down.
  samples.pop_back();
  std::vector<double> lastSecond;
  for (const Sample& sample : samples) {
    if (samples.back().at - sample.at <= std::chrono::seconds(1)) lastSecond.push_back(sample.mb);
  }
  std::sort(lastSecond.begin(), lastSecond.end());
  return {static_cast<double>(usage.ru_maxrss) / 1024, lastSecond[lastSecond.size() / 2]};
}

std::vector<std::string> GameCommand(const std::string& program, bool death) {
  const std::string dataDir = (std::filesystem::temp_directory_path() / "brelloq-memory-bench").string();
  std::vector<std::string> command = {program,
                                      "--window",
                                      "1080x1920",
                                      "--start-scene",
                                      "Ingame",
                                      "--level",
                                      std::to_string(brelloq::bench::LevelWithTallestTower()),
                                      "--seed",
                                      "5",
                                      "--fixed-dt",
                                      "0.0166667",
                                      "--seconds",
                                      "5",
                                      "--data-dir",
                                      dataDir};
  if (death) {
    const std::string script = dataDir + "-hold.json";
    std::ofstream(script) << R"([{"at": 1.0, "do": "press", "x": 540, "y": 960}])";
    command.insert(command.end(), {"--script", script});
  }
  return command;
}

void GameResidentMemory(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display; run under xvfb-run");
    return;
  }
  const bool death = state.range(0) != 0;
  const char* before = std::getenv("BRELLOQ_BEFORE");
  std::vector<double> peak, lastSecond, peakBefore, lastSecondBefore;
  for (auto _ : state) {
    const Resident after = Measure(GameCommand(BRELLOQ_BINARY_DIR "/brelloq", death));
    if (after.peakMb < 0) {
      state.SkipWithError("the game did not start or did not exit cleanly");
      return;
    }
    peak.push_back(after.peakMb);
    lastSecond.push_back(after.lastSecondMb);
    if (before) {
      const Resident old = Measure(GameCommand(before, death));
      peakBefore.push_back(old.peakMb);
      lastSecondBefore.push_back(old.lastSecondMb);
    }
  }
  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  state.counters["peak_mb"] = median(peak);
  state.counters["last_second_mb"] = median(lastSecond);
  if (before) {
    state.counters["before_peak_mb"] = median(peakBefore);
    state.counters["before_last_second_mb"] = median(lastSecondBefore);
  }
}
BENCHMARK(GameResidentMemory)
    ->ArgName("death")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

#endif  // BRELLOQ_HAS_DESKTOP
