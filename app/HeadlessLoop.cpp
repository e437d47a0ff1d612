#include "HeadlessLoop.h"

#include <chrono>
#include <thread>

#include "InputScript.h"
#include "platform/World.h"

namespace brelloq::app {

namespace {

bool TimeIsUp(const engine::World& world, double seconds) {
  return seconds > 0 && world.time().time >= seconds - 1e-9;
}

}  // namespace

void RunHeadless(engine::World& world, const LoopOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!TimeIsUp(world, options.seconds)) {
    if (options.script) options.script->BeforeFrame(world);
    if (world.IsFixedStep()) {
      world.Frame(0);
      continue;
    }
    const int rate = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
    std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / rate));
    const auto now = Clock::now();
    world.Frame(std::chrono::duration<double>(now - last).count());
    last = now;
  }
}

}  // namespace brelloq::app
