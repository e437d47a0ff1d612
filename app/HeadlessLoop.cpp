#include "HeadlessLoop.h"

#include "platform/core/World.h"

namespace brelloq::app {

void RunHeadless(engine::World& world, engine::BackendServices& backend, const LoopOptions& options) {
  engine::FrameDriver driver(world, backend);
  driver.SetInputFeed(options.input);
  while (options.seconds <= 0 || !driver.HasPlayed(options.seconds)) {
    // The fixed step needs no clock: its frames follow each other as fast as they run.
    if (!world.IsFixedStep()) driver.SleepUntilNextFrame();
    driver.Advance();
  }
}

}  // namespace brelloq::app
