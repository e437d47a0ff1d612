// Engine overhead per frame: the cost of calling Update, of resuming frame tasks, and of an
// empty frame. Targets: under 20 ns per Update call, under 50 ns per task resume.
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

// Does next to nothing in Update, so the time measured is nearly all the cost of the call. The
// counter gives the override an effect.
class Ticker : public engine::Component {
 public:
  int ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

class Looper : public engine::Component {
 public:
  // Never finishes, so one StartTask leaves a task waiting for the next frame throughout the
  // benchmark.
  engine::Task Loop() {
    for (;;) co_await engine::NextFrame{};
  }
};

engine::WorldOptions BenchOptions() {
  engine::WorldOptions options;
  options.dataDir = "/tmp/brelloq-bench";
  options.fixedDeltaTime = 1.0f / 60;
  options.quietLog = true;
  return options;
}

void BM_UpdateCalls(benchmark::State& state) {
  engine::World world(BenchOptions());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateGameObject("ticker").AddComponent<Ticker>();
  // One untimed frame first, so that work done only in the first frame stays out of the figure.
  world.Frame(0);
  for (auto _ : state) world.Frame(0);
  // An inverted rate is time per call: 1,000 iterations of 10,000 objects are 10 million calls,
  // and 0.1 s for them gives 10 ns each.
  state.counters["ns_per_update"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateCalls)->Arg(10000);

void BM_TaskResumes(benchmark::State& state) {
  engine::World world(BenchOptions());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto& looper = world.CreateGameObject("looper").AddComponent<Looper>();
    looper.StartTask(looper.Loop());
  }
  world.Frame(0);
  for (auto _ : state) world.Frame(0);
  // The same sum with one resume per looper in each frame; the frame's own cost is included.
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TaskResumes)->Arg(1000);

void BM_EmptyFrame(benchmark::State& state) {
  engine::World world(BenchOptions());
  for (auto _ : state) world.Frame(0);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace
