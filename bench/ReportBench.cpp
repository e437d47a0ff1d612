// The balance report's own cost: whole attempts of each modelled player at levels 1, 100 and
// 499, on one thread, as the report's workers play them (a world per attempt, the level played to
// its end). attempts/s is per core; frames/s and the game seconds of an attempt say why.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "LevelTable.h"
#include "tools/autoplay/PlayerProfile.h"
#include "tools/report/AttemptRunner.h"

namespace {

void BM_PlayerAttempts(benchmark::State& state) {
  const brelloq::PlayerProfile& player = brelloq::ModelledPlayers()[static_cast<std::size_t>(state.range(0))];
  const auto dir = std::filesystem::temp_directory_path() / ("brelloq-bench-attempts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  brelloq::AttemptSetup setup;
  setup.levelTable = &brelloq::bench::Table();
  setup.level = static_cast<int>(state.range(1));
  setup.player = &player;
  setup.dataDir = dir.string();
  std::int64_t frames = 0;
  double seconds = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    setup.seed = seed;
    setup.playerSeed = seed * 7919u;
    ++seed;
    const brelloq::AttemptResult result = brelloq::PlayAttempt(setup);
    frames += result.frames;
    seconds += result.seconds;
  }
  state.SetLabel(player.name);
  state.counters["attempts/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["game_s"] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayerAttempts)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 100, 499}})
    ->ArgNames({"player", "level"})
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
