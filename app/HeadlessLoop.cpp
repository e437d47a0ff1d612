#include "HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "InputScript.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/World.h"

namespace brelloq::app {

namespace {

bool TimeIsUp(const engine::World& world, double seconds) {
  return seconds > 0 && world.time().time >= seconds - 1e-9;
}

// Real time as the run sees it: whole fixed steps in fixed-step mode, the wall clock otherwise.
class RunClock {
 public:
  explicit RunClock(const engine::World& world) : world_(world), start_(Clock::now()), last_(start_) {}

  // Waits for the next frame's turn and returns the real seconds it lasted.
  double NextFrame() {
    if (world_.IsFixedStep()) {
      elapsed_ += world_.fixedDeltaTime();
      return world_.fixedDeltaTime();
    }
    const int rate = world_.time().targetFrameRate > 0 ? world_.time().targetFrameRate : 60;
    std::this_thread::sleep_until(last_ + std::chrono::duration<double>(1.0 / rate));
    const auto now = Clock::now();
    const double frame = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    elapsed_ = std::chrono::duration<double>(now - start_).count();
    return frame;
  }

  double Elapsed() const { return elapsed_; }

 private:
  using Clock = std::chrono::steady_clock;
  const engine::World& world_;
  Clock::time_point start_;
  Clock::time_point last_;
  double elapsed_ = 0;
};

}  // namespace

void RunHeadless(engine::World& world, engine::HeadlessBackend& backend, const LoopOptions& options) {
  RunClock clock(world);
  while (!TimeIsUp(world, options.seconds)) {
    const double frameSeconds = clock.NextFrame();
    if (!backend.BeforeFrame(clock.Elapsed())) continue;
    if (options.script) options.script->BeforeFrame(world);
    world.Frame(frameSeconds);
  }
}

}  // namespace brelloq::app
