/*
 * Opens the window on the world, joins the backend's services to it, loads the scene, then lets a
 * frame driver and the window loop take turns until the player closes the window or the asked play
 * time is reached. The window has to open first, because the services take their frame source from
 * it and the scene is loaded only once it is up.
 */
#include "DesktopRun.h"

#include <cstdio>
#include <functional>

#include "desktop/DesktopBackend.h"
#include "platform/backend/FrameDriver.h"
#include "platform/backend/sdl/DesktopLoop.h"
#include "platform/core/World.h"

namespace brelloq::app {

int RunDesktop(engine::World& world, engine::DesktopBackend& backend, const DesktopRunOptions& options,
               const std::function<void()>& openScene) {
  engine::DesktopOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  window.stats = options.stats;
  if (!options.screenshotPath.empty()) window.multisample = engine::Multisample::On;

  engine::DesktopLoop loop;
  if (const std::string error = loop.Open(world, window); !error.empty()) {
    std::fprintf(stderr, "brelloq: %s\n", error.c_str());
    return 1;
  }
  backend.services().SetFrameSource(loop.frameSource());
  loop.SetAdNetwork(&backend.services().adNetwork());
  openScene();

  engine::FrameDriver driver(world, backend.services());
  driver.SetInputFeed(options.input);
  driver.SetRecorder(options.recorder);
  bool screenshotDue = options.screenshotAt >= 0;
  while (true) {
    if (loop.WantsFramePacing()) driver.SleepUntilNextFrame();
    if (!loop.PumpEvents()) break;
    driver.SetPaused(loop.paused());
    // A paused turn skips both capture and present, but events are still pumped on the next pass,
    // which is how a pause can end.
    if (driver.Advance() == engine::FrameDriver::Turn::Paused) continue;
    if (screenshotDue && world.time().time >= options.screenshotAt) {
      // Cleared before the capture, so that only the first frame at or past the time is written.
      screenshotDue = false;
      if (!loop.CaptureScreenshotPng(options.screenshotPath)) return 1;
    }
    loop.Present();
    if (options.seconds > 0 && driver.HasPlayed(options.seconds)) break;
  }
  return 0;
}

}  // namespace brelloq::app
