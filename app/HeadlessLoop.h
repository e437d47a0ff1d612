#pragma once

#include "platform/backend/FrameDriver.h"

namespace engine {
class BackendServices;
class World;
}  // namespace engine

namespace brelloq::app {

struct LoopOptions {
  double seconds = 0;                    // > 0: stop once this much game time has run
  engine::FrameDriver::InputFeed input;  // scripted input, if any
};

// Runs frames with no window: as fast as the machine allows in fixed-step mode, at the scenes'
// target frame rate otherwise. While a full-screen ad shows, the game is paused (as on a phone):
// real time runs for the ad network, game time does not.
void RunHeadless(engine::World& world, engine::BackendServices& backend, const LoopOptions& options);

}  // namespace brelloq::app
