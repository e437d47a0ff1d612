// The screenshot's cost on the main thread, in the game at its tallest level at a phone's
// 1080 x 1920: the frame that takes it (a death's frame) and the frames after it, while the
// device's copy is collected and a worker encodes, against the median frame of the same run and
// beside the worst of as many plain frames before it (plain_max_x: the machine's own noise); and,
// in the same run, the frame with the read-back, the encoding and the write done at once on the
// main thread, as the game took it before. Needs a display (run under xvfb-run; LP_NUM_THREADS=2
// for the 2-core figure).
#ifdef BRELLOQ_HAS_DESKTOP

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "LevelTable.h"
#include "TestPaths.h"
#include "content/Scenes.h"
#include "platform/backend/FrameDriver.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/DesktopLoop.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/render/Texture2D.h"
#include "services/ServicesManager.h"
#include "services/ShareManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// One frame as the desktop runs it, with `during` done inside it after the frame is drawn; ms.
template <class During>
double TimedFrame(engine::FrameDriver& driver, engine::DesktopLoop& loop, During during) {
  const auto start = Clock::now();
  driver.Advance();
  during();
  loop.Present();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void ScreenshotMainThreadCost(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display; run under xvfb-run");
    return;
  }
  const engine::WorldOptions options = brelloq::bench::BenchWorldOptions("brelloq-screenshot-bench");
  std::unique_ptr<engine::HeadlessBackend> backend;  // outlives the world, which gives its voices back
  engine::World world(options);
  backend = std::make_unique<engine::HeadlessBackend>(world, engine::TestAdNetwork::Settings{});
  engine::DesktopLoop loop;
  engine::DesktopOptions window;
  window.width = 1080;
  window.height = 1920;
  window.stats = true;  // no vsync, no pacing: the bare frame time
  if (const std::string error = loop.Open(world, window); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  backend->services().SetFrameSource(loop.frameSource());
  engine::FrameDriver driver(world, backend->services());
  const auto frame = [&] { return TimedFrame(driver, loop, [] {}); };
  brelloq::RegisterScenes(world, {brelloq::bench::LevelWithTallestTower(), &brelloq::bench::Table()});
  world.LoadSceneNow("Ingame");
  for (int warmUp = 0; warmUp < 60; ++warmUp) frame();
  brelloq::ShareManager& share = *brelloq::ServicesManager::Instance->ShareManager();
  const std::string oldWayPath = engine::Files::Combine(options.dataDir, "synchronous.png");

  // The worst of 30 plain frames beside the worst of the 30 after: what a busy machine alone does.
  std::vector<double> plain, plainWorst, taking, after, oldWay;
  for (auto _ : state) {
    double worst = 0;
    for (int i = 0; i < 30; ++i) worst = std::max(worst, plain.emplace_back(frame()));
    plainWorst.push_back(worst);
    share.CreateScreenshot();
    taking.push_back(frame());
    worst = 0;
    for (int i = 0; i < 30; ++i) worst = std::max(worst, frame());
    after.push_back(worst);
    while (share.IsTakingScreenshot()) frame();
    oldWay.push_back(TimedFrame(driver, loop, [&] {
      engine::Texture2D picture(1080, 1920);
      picture.ReadPixels(loop.frameSource(), 0, 0, 1080, 1920, 0, 0);
      engine::Files::ReplaceFile(oldWayPath, picture.EncodeToPNG());
    }));
  }
  const double median = Median(plain);
  state.counters["frame_ms"] = median;
  state.counters["taking_ms"] = Median(taking);
  state.counters["after_max_ms"] = Median(after);
  state.counters["synchronous_ms"] = Median(oldWay);
  state.counters["taking_x"] = Median(taking) / median;
  state.counters["after_max_x"] = Median(after) / median;
  state.counters["plain_max_x"] = Median(plainWorst) / median;
  state.counters["synchronous_x"] = Median(oldWay) / median;
}
BENCHMARK(ScreenshotMainThreadCost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

}  // namespace

#endif  // BRELLOQ_HAS_DESKTOP
