#pragma once

namespace engine {
class World;
}

namespace brelloq::app {

class InputScriptPlayer;

struct LoopOptions {
  double seconds = 0;  // > 0: stop once this much game time has run
  InputScriptPlayer* script = nullptr;
};

// Runs frames with no window: as fast as the machine allows in fixed-step mode, at the scenes'
// target frame rate otherwise.
void RunHeadless(engine::World& world, const LoopOptions& options);

}  // namespace brelloq::app
