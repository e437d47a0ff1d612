#pragma once

#include <chrono>
#include <functional>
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

// The desktop game's window, renderer and loop around one world. Either call Run, or drive it
// step by step:
//
//   while (loop.PumpEvents()) {   // false once the player closed the window or pressed Escape
//     if (loop.paused()) continue; // focus lost or minimised: time stands still
//     loop.RunFrame();             // world.Frame(real seconds since the last frame); draws
//                                  // (or RedrawFrame() while an ad holds the game still)
//     loop.Present();              // shows the frame, then waits for the target frame rate
//   }
//
// The drawn frame can be read (FrameSource, CaptureScreenshotPng) between RunFrame and Present.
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

  // Handles waiting events (while paused, waits a little for one). False once quitting.
  bool PumpEvents();
  bool paused() const { return pump_.paused(); }
  void RunFrame();
  // Draws the world as it stands without running a frame: while a full-screen ad holds the game
  // still, the window shows the game under the ad card.
  void RedrawFrame();
  void Present();
  // Runs until quit. `beforeFrame(realSeconds)` runs before each frame (the ad network's clock);
  // when it returns false the game holds still for that frame and is only redrawn.
  void Run(const std::function<bool(double realSeconds)>& beforeFrame = {});

  // Writes the frame drawn last as an RGB PNG at `path` (any path: a tool's output, not the
  // game's data folder). Call between RunFrame and Present. False, with a log line, on failure.
  bool CaptureScreenshotPng(const std::string& path);

  // Real seconds since Open began.
  double RealSeconds() const;
  const GlRenderer& renderer() const { return *renderer_; }
  const AdCardOverlay& adCard() const { return *adCard_; }

 private:
  using Clock = std::chrono::steady_clock;

  void RoutePointer();
  void SyncScreenSize();
  void WaitForNextFrame();

  World* world_ = nullptr;
  DesktopOptions options_;
  SdlWindow window_;
  SdlEventPump pump_{window_};
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<GlFrameSource> frameSource_;
  std::unique_ptr<AdCardOverlay> adCard_;
  FrameStats stats_;
  Clock::time_point opened_;
  Clock::time_point lastFrame_;
  Clock::time_point lastPresent_;
  Clock::time_point nextDeadline_;
  bool vsyncPaces_ = false;    // the swap itself waits for a display refreshing at the target rate
  bool clockRunning_ = false;  // false at the start and after a pause: the next frame lasts one tick
  bool gameHoldsPointer_ = false;
  bool presentedOnce_ = false;
};

}  // namespace engine
