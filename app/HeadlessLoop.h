#pragma once

namespace engine {
class BackendServices;
class World;
}  // namespace engine

namespace brelloq::app {

class InputScriptPlayer;

struct LoopOptions {
  double seconds = 0;  // > 0: stop once this much game time has run
  InputScriptPlayer* script = nullptr;
};

// Runs frames with no window: as fast as the machine allows in fixed-step mode, at the scenes'
// target frame rate otherwise. While a full-screen ad shows, the game is paused (as on a phone):
// real time runs for the ad network, game time does not.
void RunHeadless(engine::World& world, engine::BackendServices& backend, const LoopOptions& options);

}  // namespace brelloq::app
