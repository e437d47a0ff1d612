// The GLES renderer at a phone's 1080 x 1920: a stand-in scene as tall as the largest tower the
// level table builds (247 rings), and the game's own Ingame scene at the level with the tallest
// tower, its interface and effects included. Needs a display (run under xvfb-run;
// LP_NUM_THREADS=2 for the 2-core figure).
#ifdef BRELLOQ_HAS_DESKTOP

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "LevelTable.h"
#include "TestPaths.h"
#include "content/Scenes.h"
#include "gameplay/manager/IngameManager.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/DesktopLoop.h"
#include "platform/core/World.h"
#include "support/TowerScene.h"

namespace {

constexpr int kLargestTower = 247;

engine::WorldOptions BenchWorldOptions() {
  engine::WorldOptions options;
  options.dataDir = (std::filesystem::temp_directory_path() / "brelloq-render-bench").string();
  options.contentDir = BRELLOQ_BINARY_DIR "/content";
  options.quietLog = true;
  options.seed = 5;
  options.fixedDeltaTime = 1.0f / 60;
  return options;
}

// A phone-sized window with no vsync and no frame pacing: the bare frame time.
bool OpenWindow(benchmark::State& state, engine::World& world, engine::DesktopLoop& loop, bool multisample) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display; run under xvfb-run");
    return false;
  }
  engine::DesktopOptions options;
  options.width = 1080;
  options.height = 1920;
  options.multisample = multisample ? engine::Multisample::On : engine::Multisample::Off;
  options.stats = true;
  if (const std::string error = loop.Open(world, options); !error.empty()) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void ReportDrawing(benchmark::State& state, engine::DesktopLoop& loop) {
  const engine::DrawStats& drawn = loop.renderer().lastFrame();
  state.counters["draw_calls"] = drawn.drawCalls;
  state.counters["opaque_draw_calls"] = drawn.DrawCallsOf(engine::RenderPass::Opaque);  // the tower
  state.counters["triangles"] = static_cast<double>(drawn.triangles);
  state.counters["samples"] = loop.renderer().samples();
}

void RenderLargestTower(benchmark::State& state) {
  engine::World world(BenchWorldOptions());
  engine::DesktopLoop loop;
  if (!OpenWindow(state, world, loop, state.range(0) != 0)) return;
  engine::testing::BuildTower(world, kLargestTower);
  for (auto _ : state) {
    world.Frame(0);
    loop.Present();
  }
  ReportDrawing(state, loop);
}
BENCHMARK(RenderLargestTower)->ArgName("msaa")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The game itself at its tallest tower, the ball bouncing on the top ring under the playing view.
// The first second (the camera settling, the first bounces) is left out.
void RenderTallestLevel(benchmark::State& state) {
  std::unique_ptr<engine::HeadlessBackend> backend;  // outlives the world, which gives its voices back
  engine::World world(BenchWorldOptions());
  backend = std::make_unique<engine::HeadlessBackend>(world, engine::TestAdNetwork::Settings{});
  engine::DesktopLoop loop;
  if (!OpenWindow(state, world, loop, false)) return;
  brelloq::RegisterScenes(world, {brelloq::bench::LevelWithTallestTower(), &brelloq::bench::Table()});
  world.LoadSceneNow("Ingame");
  for (int frame = 0; frame < 60; ++frame) world.Frame(0);
  for (auto _ : state) {
    world.Frame(0);
    loop.Present();
  }
  ReportDrawing(state, loop);
  state.counters["rings"] = brelloq::IngameManager::Instance->TotalStack();
}
BENCHMARK(RenderTallestLevel)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first drawn frame of the home screen: the world and its content, the window
// and its GL context, the scene, one frame and its present. The process's own start (loading the
// program and its libraries) comes before and is not in it.
void StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::unique_ptr<engine::HeadlessBackend> backend;
    auto world = std::make_unique<engine::World>(BenchWorldOptions());
    backend = std::make_unique<engine::HeadlessBackend>(*world, engine::TestAdNetwork::Settings{});
    auto loop = std::make_unique<engine::DesktopLoop>();
    if (!OpenWindow(state, *world, *loop, false)) return;
    brelloq::RegisterScenes(*world, {0, &brelloq::bench::Table()});
    world->LoadSceneNow("Home");
    world->Frame(0);
    loop->Present();
    state.PauseTiming();  // closing down is not starting up; in the program's order
    loop.reset();
    world.reset();
    backend.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

#endif  // BRELLOQ_HAS_DESKTOP
