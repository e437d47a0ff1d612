// Gameplay figures: the level start of the largest tower, the ball's platform search, the
// simulated frame rate of an autoplayed level, and the whole balance report.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "LevelTable.h"
#include "TestPaths.h"
#include "content/IngameScene.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackController.h"
#include "platform/core/World.h"
#include "tools/autoplay/Autoplayer.h"
#include "tools/report/BalanceReport.h"

namespace {

using brelloq::IngameManager;
using brelloq::LevelConfig;

const char* const kContentDir = BRELLOQ_SOURCE_DIR "/src/content";

using brelloq::bench::LevelWithTallestTower;
using brelloq::bench::Table;

// A group of exactly `rings` rings that never kill: the tower is all the bench measures.
std::vector<LevelConfig> TowerOf(int rings) {
  LevelConfig config;
  config.minLevel = 1;
  config.maxLevel = 500;
  brelloq::StackConfig group;
  group.minStackNumber = group.maxStackNumber = rings;
  config.listStackConfig = {group};
  return {config};
}

std::string DataDir() {
  const auto dir = std::filesystem::temp_directory_path() / ("brelloq-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::unique_ptr<engine::World> MakeWorld(const std::vector<LevelConfig>& table, int level, std::uint32_t seed = 7) {
  engine::WorldOptions options;
  options.dataDir = DataDir();
  options.seed = seed;
  options.fixedDeltaTime = 1.0f / 60;
  options.quietLog = true;
  auto world = std::make_unique<engine::World>(options);
  const brelloq::IngameGameplayOptions scene{level, &table};
  world->scenes().Register("Ingame", [scene](engine::World& w) { brelloq::BuildIngameGameplay(w, scene); });
  return world;
}

// The first frame of the scene is the level start: every ring of the tower comes from the pool.
// A reload changes scene the way the game does, so the old scene is freed in the frame before.
void BM_LevelStartTallestTower(benchmark::State& state) {
  const bool reload = state.range(0) != 0;
  const int level = LevelWithTallestTower();
  auto world = MakeWorld(Table(), level);
  world->LoadSceneNow("Ingame");
  for (auto _ : state) {
    state.PauseTiming();
    if (reload) {
      world->scenes().LoadScene("Ingame");
      world->Frame(0);
    } else {
      world = MakeWorld(Table(), level);
      world->LoadSceneNow("Ingame");
    }
    state.ResumeTiming();
    world->Frame(0);
  }
  state.counters["rings"] = IngameManager::Instance->TotalStack();
}
BENCHMARK(BM_LevelStartTallestTower)->Arg(0)->Arg(1)->ArgNames({"reload"})->Unit(benchmark::kMicrosecond);

// The level start at a tower of `rings` rings (the towers of levels 1, 100, 250 and 499 have
// about 13, 82, 133 and 209), after a scene change as in the game, so every ring is a new clone:
// its time, and the heap allocations it makes per ring.
void BM_LevelStart(benchmark::State& state) {
  const auto table = TowerOf(static_cast<int>(state.range(0)));
  auto world = MakeWorld(table, 1);
  world->LoadSceneNow("Ingame");
  std::int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    world->scenes().LoadScene("Ingame");
    world->Frame(0);
    const std::int64_t before = brelloq::bench::AllocationsSoFar();
    state.ResumeTiming();
    world->Frame(0);
    allocations += brelloq::bench::AllocationsSoFar() - before;
  }
  state.counters["allocations_per_ring"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * state.range(0));
}
BENCHMARK(BM_LevelStart)->ArgName("rings")->Arg(13)->Arg(82)->Arg(133)->Arg(209)->Unit(benchmark::kMicrosecond);

void BM_GetTopYAxisOfClosestPlatform(benchmark::State& state) {
  const auto table = TowerOf(200);
  auto world = MakeWorld(table, 1);
  world->LoadSceneNow("Ingame");
  world->Frame(0);
  brelloq::StackController* ring = nullptr;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IngameManager::Instance->GetTopYAxisOfClosestPlatform(ring));
    benchmark::DoNotOptimize(ring);
  }
}
BENCHMARK(BM_GetTopYAxisOfClosestPlatform)->Unit(benchmark::kNanosecond);

// Whole autoplayed attempts at `level`, frame by frame, on this thread: from the level's first
// frame, which builds the tower, to the one that ends it. Making the scene before and freeing the
// world after are outside the timing alike. Also the heap allocations a frame of play makes,
// the level start's frame left out.
void BM_AutoplayedLevelFrames(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::int64_t frames = 0;
  std::int64_t playAllocations = 0;  // in the frames after the level start
  std::uint32_t seed = 1;
  std::unique_ptr<engine::World> world;
  for (auto _ : state) {
    state.PauseTiming();
    world.reset();
    world = MakeWorld(Table(), level, seed++);
    world->LoadSceneNow("Ingame");
    brelloq::InstallAutoplayer(*world);
    state.ResumeTiming();
    world->Frame(0);
    ++frames;
    const std::int64_t started = brelloq::bench::AllocationsSoFar();
    while (IngameManager::Instance->IngameState() == brelloq::IngameState::Ingame_Playing) {
      world->Frame(0);
      ++frames;
    }
    playAllocations += brelloq::bench::AllocationsSoFar() - started;
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["allocations_per_frame"] =
      static_cast<double>(playAllocations) / static_cast<double>(frames - state.iterations());
}
BENCHMARK(BM_AutoplayedLevelFrames)
    ->Arg(1)
    ->Arg(100)
    ->Arg(250)
    ->Arg(499)
    ->ArgNames({"level"})
    ->Unit(benchmark::kMillisecond);

// The balance report over every level, one attempt each, on two threads.
void BM_BalanceReportAllLevels(benchmark::State& state) {
  brelloq::BalanceReportOptions options;
  options.reportPath = DataDir() + "/report.json";
  options.jobs = 2;
  options.seed = 5;
  options.contentDir = kContentDir;
  for (auto _ : state) benchmark::DoNotOptimize(brelloq::RunBalanceReport(options));
}
BENCHMARK(BM_BalanceReportAllLevels)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
