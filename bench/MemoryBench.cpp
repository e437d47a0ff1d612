// The game's own process at a phone's 1080 x 1920, playing the level with the tallest tower for
// three seconds: the most memory it held resident, its GL driver's libraries and buffers
// included. The figure is the kernel's high-water mark for the child, so it covers start-up as
// well as play. Needs a display (run under xvfb-run; LP_NUM_THREADS=2 for the 2-core figure).
#ifdef BRELLOQ_HAS_DESKTOP

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "LevelTable.h"
#include "TestPaths.h"

extern char** environ;

namespace {

// Runs the command (taken by copy: posix_spawn wants mutable strings) with its output thrown away
// and waits for it. Returns its peak resident size in kB, or -1 when it could not be started or
// did not exit cleanly.
long PeakResidentKilobytes(std::vector<std::string> argv) {
  std::vector<char*> pointers;
  for (std::string& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int error = posix_spawn(&child, pointers[0], &quiet, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (error != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void GameResidentMemory(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display; run under xvfb-run");
    return;
  }
  const std::string dataDir = (std::filesystem::temp_directory_path() / "brelloq-memory-bench").string();
  const std::vector<std::string> command = {
      BRELLOQ_BINARY_DIR "/brelloq", "--window", "1080x1920", "--start-scene", "Ingame",
      "--level", std::to_string(brelloq::bench::LevelWithTallestTower()), "--seed", "5",
      "--fixed-dt", "0.0166667", "--seconds", "3", "--data-dir", dataDir};
  long peak = 0;
  for (auto _ : state) {
    const long kilobytes = PeakResidentKilobytes(command);
    if (kilobytes < 0) {
      state.SkipWithError("the game did not start or did not exit cleanly");
      return;
    }
    peak = std::max(peak, kilobytes);
  }
  state.counters["peak_resident_mb"] = static_cast<double>(peak) / 1024;
}
BENCHMARK(GameResidentMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

#endif  // BRELLOQ_HAS_DESKTOP
