// Gameplay figures: the level start of the largest tower, the ball's platform search, the
// simulated frame rate of an autoplayed level, and the whole balance report.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
// world after are outside the timing alike.
void BM_AutoplayedLevelFrames(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::int64_t frames = 0;
  std::uint32_t seed = 1;
  std::unique_ptr<engine::World> world;
  for (auto _ : state) {
    state.PauseTiming();
    world.reset();
    world = MakeWorld(Table(), level, seed++);
    world->LoadSceneNow("Ingame");
    brelloq::InstallAutoplayer(*world);
    state.ResumeTiming();
    while (true) {
      world->Frame(0);
      ++frames;
      const auto ingameState = IngameManager::Instance->IngameState();
      if (ingameState != brelloq::IngameState::Ingame_Playing) break;
    }
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayedLevelFrames)->Arg(1)->Arg(100)->Arg(499)->ArgNames({"level"})->Unit(benchmark::kMillisecond);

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
