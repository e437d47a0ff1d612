// The GLES renderer at a phone's 1080 x 1920, every drawn frame presented, beside the floor (clear,
// one full-screen gradient quad, swap) drawn in the same window in the same run: a stand-in scene
// as tall as the largest tower the level table builds (247 rings), and the game itself in each of
// its states at the level with the tallest tower. Each reports its p50 and p95 frame, the floor's,
// and the p95 frame in floors (p95_floors), with what does not depend on the machine's load: the
// fragments written per screen pixel by pass (overdraw_*), particles and draw calls. Needs a display (run under
// xvfb-run; LP_NUM_THREADS=2 for the 2-core figure).
#ifdef BRELLOQ_HAS_DESKTOP

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include "BenchWorld.h"
#include "FloorFrame.h"
#include "FrameTimes.h"
#include "LevelTable.h"
#include "TestPaths.h"
#include "content/Scenes.h"
#include "gameplay/ball/PlayerController.h"
#include "gameplay/manager/IngameManager.h"
#include "gameplay/tower/StackController.h"
#include "gameplay/tower/StackPartController.h"
#include "platform/backend/FrameDriver.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/DesktopLoop.h"
#include "platform/core/World.h"
#include "support/TowerScene.h"

namespace {

constexpr int kLargestTower = 247;
constexpr int kMeasuredFrames = 240;
constexpr int kFramesPerFloor = 4;  // measured frames between two floor frames
constexpr int kCountedFrames = 30;  // after the measured ones, each counted as soon as it is drawn

engine::WorldOptions BenchWorldOptions() { return brelloq::bench::BenchWorldOptions("brelloq-render-bench"); }

// A phone-sized window. `stats`: vsync off and the stats panel over the frame.
bool OpenWindow(benchmark::State& state, engine::World& world, engine::DesktopLoop& loop, bool multisample,
                bool stats = true) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("no display; run under xvfb-run");
    return false;
  }
  engine::DesktopOptions options;
  options.width = 1080;
  options.height = 1920;
  options.multisample = multisample ? engine::Multisample::On : engine::Multisample::Off;
  options.stats = stats;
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

// What a frame is for a benchmark: the backend's before-frame work (the ad network's clock), the
// world's frame drawn, and the window's buffers swapped at once, with no frame pacing and no stats
// panel: the frame as a player sees it, at the bare frame time.
class Frames {
 public:
  // `backend` null: the world's frames alone, with no services to bring along.
  Frames(engine::World& world, engine::DesktopLoop& loop, engine::HeadlessBackend* backend)
      : world_(world), loop_(loop) {
    if (backend != nullptr) driver_ = std::make_unique<engine::FrameDriver>(world, backend->services());
  }

  void RunAndPresent(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (driver_) {
        driver_->Advance();
      } else {
        world_.Frame(0);
      }
      SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
    }
  }

  engine::DesktopLoop& loop() { return loop_; }

 private:
  engine::World& world_;
  engine::DesktopLoop& loop_;
  std::unique_ptr<engine::FrameDriver> driver_;
};

// The fragments that the game's frames write, by pass, and their particles: counted by a renderer
// of its own, drawing the world again after a timed frame (untimed).
class Overdraw {
 public:
  Overdraw() : counting_(renderer_.CountFragments()) {}

  void Count(engine::World& world) {
    if (!counting_) return;
    renderer_.Render(world);
    const engine::FragmentCounts& counted = renderer_.lastFragments();
    for (std::size_t pass = 0; pass < engine::kRenderPassCount; ++pass) fragments_[pass] += counted.perPass[pass];
    const engine::FramePacket& packet = renderer_.lastPacket();
    particles_ += static_cast<double>(packet.particles.size());
    pixels_ += static_cast<double>(packet.view.viewport.x) * packet.view.viewport.y;
    ++frames_;
  }

  // Counters overdraw (all passes) and overdraw_PASS: fragments per screen pixel, frame mean.
  void Report(benchmark::State& state) const {
    if (frames_ == 0) return;
    static constexpr std::array<const char*, engine::kRenderPassCount> kPassNames = {
        "backdrop", "opaque", "transparent", "trails", "particles", "overlay", "interface"};
    double total = 0;
    for (std::size_t pass = 0; pass < engine::kRenderPassCount; ++pass) {
      const double share = static_cast<double>(fragments_[pass]) / pixels_;
      state.counters[std::string("overdraw_") + kPassNames[pass]] = share;
      total += share;
    }
    state.counters["overdraw"] = total;
    state.counters["particles"] = particles_ / frames_;
  }

 private:
  engine::GlRenderer renderer_{0};
  bool counting_ = false;
  std::array<std::int64_t, engine::kRenderPassCount> fragments_{};
  double particles_ = 0;
  double pixels_ = 0;  // the screen's, summed over the counted frames
  int frames_ = 0;
};

// With BRELLOQ_SHOTS naming a folder, keeps the benchmark's last frame there for a person to see.
void KeepShot(const std::string& name, Frames& game) {
  const char* folder = std::getenv("BRELLOQ_SHOTS");
  if (folder == nullptr) return;
  game.RunAndPresent();  // the counting renderer drew last: draw the game as a player sees it
  game.loop().CaptureScreenshotPng((std::filesystem::path(folder) / (name + ".png")).string());
}

// Runs `each` (which draws and presents a frame) until it has run `wanted` times while `holds`:
// frames outside it are drawn but not given to `each`; `restore` brings the state back, and is
// given up on after as many frames again.
void RunWhile(Frames& game, std::size_t wanted, const std::function<bool()>& holds,
              const std::function<void()>& restore, const std::function<void()>& each) {
  for (std::size_t ran = 0, drawn = 0; ran < wanted && drawn < 2 * wanted; ++drawn) {
    if (holds && !holds()) {
      if (restore) restore();
      game.RunAndPresent();
      continue;
    }
    each();
    ++ran;
  }
}

// Times kMeasuredFrames frames of the world while `holds`, with a floor frame after every
// kFramesPerFloor of them, so that the two see the same machine: a busy spell slows both alike
// instead of only the game's stretch of frames. Then counts the fragments of kCountedFrames more.
// The counting renderer draws apart from the timed frames: run between them, it slowed the frame
// after it, which no player has. `shot` names the picture KeepShot keeps.
void TimeFrames(benchmark::State& state, const std::string& shot, engine::World& world, Frames& game,
                const std::function<bool()>& holds = {}, const std::function<void()>& restore = {}) {
  brelloq::bench::FrameTimes frames;
  brelloq::bench::FrameTimes floor;
  brelloq::bench::FloorFrame floorFrame;
  const glm::ivec2 size{world.screen().width, world.screen().height};
  Overdraw overdraw;
  RunWhile(game, kMeasuredFrames, holds, restore, [&] {
    frames.Time([&] { game.RunAndPresent(); });
    if (frames.size() % kFramesPerFloor == 0) floor.Time([&] { floorFrame.DrawAndPresent(size); });
  });
  RunWhile(game, kCountedFrames, holds, restore, [&] {
    game.RunAndPresent();
    overdraw.Count(world);
  });
  brelloq::bench::ReportFrames(state, frames, floor);
  ReportDrawing(state, game.loop());
  overdraw.Report(state);
  KeepShot(shot, game);
}

void RenderLargestTower(benchmark::State& state) {
  for (auto _ : state) {
    engine::World world(BenchWorldOptions());
    engine::DesktopLoop loop;
    if (!OpenWindow(state, world, loop, state.range(0) != 0, false)) return;
    engine::testing::BuildTower(world, kLargestTower);
    Frames game(world, loop, nullptr);
    game.RunAndPresent(10);
    TimeFrames(state, state.range(0) != 0 ? "LargestTower-msaa" : "LargestTower", world, game);
  }
}
BENCHMARK(RenderLargestTower)->ArgName("msaa")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The game's states as a player meets them, at the tallest tower.
enum class GameState { Home, Loading, Playing, Immortal, Revive, GameOver, CompletedLevel };

const char* NameOf(GameState state) {
  switch (state) {
    case GameState::Home: return "Home";
    case GameState::Loading: return "Loading";
    case GameState::Playing: return "Playing";
    case GameState::Immortal: return "Immortal";
    case GameState::Revive: return "Revive";
    case GameState::GameOver: return "GameOver";
    case GameState::CompletedLevel: return "CompletedLevel";
  }
  return "";
}

brelloq::IngameState Ingame() { return brelloq::IngameManager::Instance->IngameState(); }

// Runs presented frames until `reached` (at most `limit` of them); false if it never was.
bool RunUntil(Frames& game, const std::function<bool()>& reached, int limit = 3000) {
  for (int i = 0; i < limit; ++i) {
    if (reached()) return true;
    game.RunAndPresent();
  }
  return reached();
}

// Whether the part of the nearest ring that the ball would land on is safe to smash.
bool SafePartUnderBall() {
  brelloq::StackController* ring = nullptr;
  brelloq::IngameManager::Instance->GetTopYAxisOfClosestPlatform(ring);
  return ring != nullptr && !ring->GetClosestStackPartController()->IsDeadlyPart();
}

// Drives the game into `which` and times its frames. The ball dies by holding on with immortal
// mode out of reach; the revive offer then runs out into the game over. Completion is asked of
// the manager directly, as the ball does on the bottom pillar: smashing 247 rings takes minutes.
void TimeGameState(benchmark::State& state, GameState which, engine::World& world, Frames& game) {
  const auto inScene = [&world](const char* name) { return world.scenes().activeSceneName() == name; };
  const glm::vec2 middle{world.screen().width * 0.5f, world.screen().height * 0.5f};
  if (which == GameState::Home || which == GameState::Loading) {
    world.LoadSceneNow(NameOf(which));
    game.RunAndPresent(60);
    if (which == GameState::Home) return TimeFrames(state, NameOf(which), world, game);
    return TimeFrames(
        state, NameOf(which), world, game, [&] { return inScene("Loading"); }, [&] { world.LoadSceneNow("Loading"); });
  }
  world.LoadSceneNow("Ingame");
  game.RunAndPresent(60);
  brelloq::PlayerController& player = *brelloq::PlayerController::Instance;
  switch (which) {
    case GameState::Playing: return TimeFrames(state, NameOf(which), world, game);
    case GameState::Immortal:
      // The first smash sets it off; the press waits for a safe part under the ball, for from
      // level 4 on the first ring has a deadly one there when play starts.
      player.timeCountToEnableImmortalMode = 0;
      if (!RunUntil(game, SafePartUnderBall)) return state.SkipWithError("no safe part ever came under the ball");
      world.input().Press(middle);
      if (!RunUntil(game, [&] { return player.IsImmortal(); })) return state.SkipWithError("never immortal");
      return TimeFrames(state, NameOf(which), world, game, [&] { return player.IsImmortal(); });
    case GameState::CompletedLevel:
      brelloq::IngameManager::Instance->CompletedLevel();
      game.RunAndPresent(90);  // the end view's wait and slide
      return TimeFrames(state, NameOf(which), world, game);
    default: break;
  }
  player.timeCountToEnableImmortalMode = 1e9f;
  world.input().Press(middle);
  if (!RunUntil(game, [] { return Ingame() == brelloq::IngameState::Ingame_Revive; })) {
    return state.SkipWithError("the ball never died");
  }
  world.input().Release(middle);
  game.RunAndPresent(90);  // the view's wait and slide
  if (which == GameState::Revive) {
    return TimeFrames(state, NameOf(which), world, game,
                      [] { return Ingame() == brelloq::IngameState::Ingame_Revive; });
  }
  if (!RunUntil(game, [] { return Ingame() == brelloq::IngameState::Ingame_GameOver; })) {
    return state.SkipWithError("the revive offer never ran out");
  }
  game.RunAndPresent(90);
  TimeFrames(state, NameOf(which), world, game);
}

void RenderGameState(benchmark::State& state) {
  const auto which = static_cast<GameState>(state.range(0));
  state.SetLabel(NameOf(which));
  for (auto _ : state) {
    std::unique_ptr<engine::HeadlessBackend> backend;  // outlives the world, which gives its voices back
    engine::World world(BenchWorldOptions());
    backend = std::make_unique<engine::HeadlessBackend>(world, engine::TestAdNetwork::Settings{});
    engine::DesktopLoop loop;
    if (!OpenWindow(state, world, loop, false, false)) return;
    brelloq::RegisterScenes(world, {brelloq::bench::LevelWithTallestTower(), &brelloq::bench::Table()});
    Frames game(world, loop, backend.get());
    TimeGameState(state, which, world, game);
    if (brelloq::IngameManager::Instance != nullptr) {
      state.counters["rings"] = brelloq::IngameManager::Instance->TotalStack();
    }
  }
}
BENCHMARK(RenderGameState)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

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
