#pragma once

#include <functional>
#include <string>

#include "platform/backend/FrameDriver.h"

namespace engine {
class DesktopBackend;
class TurnRecorder;
class World;
}  // namespace engine

namespace brelloq::app {

struct DesktopRunOptions {
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  bool stats = false;
  double seconds = 0;        // > 0: close once this much game time has run
  double screenshotAt = -1;  // >= 0: write the frame drawn at this game time to screenshotPath
  std::string screenshotPath;
  engine::FrameDriver::InputFeed input;      // scripted input, if any
  engine::TurnRecorder* recorder = nullptr;  // records the play; null for none
};

// Opens the window and plays until it is closed. The scene to open must be loaded once the window
// is up (the renderer takes over the world's drawing): `openScene` does that. Returns the exit code;
// no display prints one line that suggests --headless.
int RunDesktop(engine::World& world, engine::DesktopBackend& backend, const DesktopRunOptions& options,
               const std::function<void()>& openScene);

}  // namespace brelloq::app
