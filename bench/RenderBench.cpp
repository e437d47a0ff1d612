// The GLES renderer on the largest tower the level table builds (247 rings), at a phone's
// 1080 x 1920. Needs a display (run under xvfb-run; LP_NUM_THREADS=2 for the 2-core figure).
#ifdef BRELLOQ_HAS_DESKTOP

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "../tests/desktop/TowerScene.h"
#include "platform/World.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/sdl/DesktopLoop.h"

namespace {

constexpr int kLargestTower = 247;

void RenderLargestTower(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display; run under xvfb-run");
    return;
  }
  engine::WorldOptions worldOptions;
  worldOptions.dataDir = (std::filesystem::temp_directory_path() / "brelloq-render-bench").string();
  worldOptions.quietLog = true;
  engine::World world(worldOptions);
  engine::DesktopLoop loop;
  engine::DesktopOptions options;
  options.width = 1080;
  options.height = 1920;
  options.multisample = state.range(0) != 0 ? engine::Multisample::On : engine::Multisample::Off;
  options.stats = true;  // no vsync, no frame pacing: the bare frame time
  if (const std::string error = loop.Open(world, options); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::testing::BuildTower(world, kLargestTower);
  for (auto _ : state) {
    loop.RunFrame();
    loop.Present();
  }
  const engine::GlDrawStats& drawn = loop.renderer().lastFrame();
  state.counters["draw_calls"] = drawn.drawCalls;
  state.counters["tower_draw_calls"] = drawn.towerDrawCalls;
  state.counters["triangles"] = static_cast<double>(drawn.triangles);
  state.counters["samples"] = loop.renderer().samples();
}
BENCHMARK(RenderLargestTower)->ArgName("msaa")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#endif  // BRELLOQ_HAS_DESKTOP
