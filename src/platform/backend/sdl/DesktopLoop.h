#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/backend/sdl/DesktopOptions.h"
#include "platform/backend/sdl/SdlEventPump.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/FrameStats.h"

namespace engine {

class AdCardOverlay;
class FrameSource;
class GlFrameSource;
class GlRenderer;
class TestAdNetwork;
class World;

// The desktop game's window, renderer and events around one world; the frame driver runs the
// frames (the world's render hook draws them into the window):
//
//   while (true) {
//     if (loop.WantsFramePacing()) driver.SleepUntilNextFrame();
//     if (!loop.PumpEvents()) break;  // the player closed the window or pressed Escape
//     driver.SetPaused(loop.paused()); // focus lost or minimised: time stands still
//     if (driver.Advance() != FrameDriver::Turn::Paused) loop.Present();
//   }
//
// The drawn frame can be read (FrameSource, CaptureScreenshotPng) between a frame and Present.
// Destroy the loop before the world it draws: it takes back the world's render hook.
class DesktopLoop {
 public:
  DesktopLoop();
  DesktopLoop(const DesktopLoop&) = delete;
  DesktopLoop& operator=(const DesktopLoop&) = delete;
  ~DesktopLoop();

  // Opens the window and takes over drawing `world` (its render hook and screen size); a second
  // call starts over with a new window. Returns an empty string on success, else one line for
  // the player saying why (no display: try --headless); nothing else may be called then.
  std::string Open(World& world, const DesktopOptions& options);

  // The test ad network whose full-screen ad to draw and to hand the pointer to while it shows.
  void SetAdNetwork(TestAdNetwork* network);
  // The finished frame, for PlatformServices::frameSource (screen capture by the game).
  FrameSource& frameSource();

  // Handles waiting events (while paused, waits a little for one): the pointer goes to the world
  // (or to the ad card), the screen follows the window's size. False once quitting.
  bool PumpEvents();
  // Focus lost or minimised.
  bool paused() const { return pump_.paused(); }
  // Shows the frame drawn last.
  void Present();
  // Whether the loop must sleep until the next frame is due: not when the swap itself waits for
  // a display refreshing at the default rate, nor while measuring bare frame times (stats).
  bool WantsFramePacing() const { return !options_.stats && !vsyncPaces_; }

  // Writes the frame drawn last as an RGB PNG at `path` (any path: a tool's output, not the
  // game's data folder). Call between a frame and Present. False, with a log line, on failure.
  bool CaptureScreenshotPng(const std::string& path);

  const GlRenderer& renderer() const { return *renderer_; }
  const AdCardOverlay& adCard() const { return *adCard_; }

 private:
  using Clock = std::chrono::steady_clock;

  void RoutePointer();
  void SyncScreenSize();

  World* world_ = nullptr;
  DesktopOptions options_;
  SdlWindow window_;
  SdlEventPump pump_{window_};
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<GlFrameSource> frameSource_;
  std::unique_ptr<AdCardOverlay> adCard_;
  FrameStats stats_;
  Clock::time_point lastPresent_;
  bool vsyncPaces_ = false;  // the swap itself waits for a display refreshing at the default rate
  bool gameHoldsPointer_ = false;
  bool presentedOnce_ = false;
};

}  // namespace engine
