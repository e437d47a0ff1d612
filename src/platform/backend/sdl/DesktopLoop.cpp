/*
 * Runs the game in a desktop window: it opens the window and renderer, feeds input to the world,
 * shows frames and saves screenshots. Open must succeed before events are pumped or frames
 * presented, since those use the world and renderer it sets. Rendering reaches the renderer
 * through a hook on the world, and the ad card sees each press before the game does.
 */
#include "platform/backend/sdl/DesktopLoop.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "platform/ads/network/AdCardOverlay.h"
#include "platform/backend/FrameDriver.h"
#include "platform/backend/gl/GlFrameSource.h"
#include "platform/backend/gl/GlFrameTarget.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/sdl/PointerEvent.h"
#include "platform/core/World.h"
#include "platform/io/Files.h"
#include "platform/render/Texture2D.h"

namespace engine {

namespace {

constexpr int kPausedWaitMilliseconds = 100;
constexpr int kWantedSamples = 4;

int SamplesFor(Multisample multisample) {
  switch (multisample) {
    case Multisample::On:
      return kWantedSamples;
    case Multisample::Off:
      return 0;
    case Multisample::Auto:
      break;
  }
  // Auto drops multisampling on a software renderer, where the CPU would pay for every extra
  // sample. Open calls this only once the window is open.
  return GlFrameTarget::IsSoftwareRenderer() ? 0 : kWantedSamples;
}

double Seconds(std::chrono::steady_clock::duration span) { return std::chrono::duration<double>(span).count(); }

}  // namespace

DesktopLoop::DesktopLoop() : adCard_(std::make_unique<AdCardOverlay>(nullptr)) {}

DesktopLoop::~DesktopLoop() {
  // The hook captures this loop, so it must not outlive it.
  if (world_ != nullptr) world_->SetRenderHook({});
}

std::string DesktopLoop::Open(World& world, const DesktopOptions& options) {
  // Opening again starts over: what was drawn with the old context goes before the context does.
  if (world_ != nullptr) world_->SetRenderHook({});
  // Stays null until the renderer is ready, so after a failed Open the destructor has no hook to
  // remove.
  world_ = nullptr;
  frameSource_.reset();
  renderer_.reset();
  presentedOnce_ = false;
  options_ = options;
  const std::string error = window_.Open(options);
  if (!error.empty()) return error;
  try {
    renderer_ = std::make_unique<GlRenderer>(SamplesFor(options.multisample));
    renderer_->CheckPrograms();
  } catch (const std::runtime_error& failure) {
    return std::string("Cannot draw in the window: ") + failure.what();
  }
  world_ = &world;
  // The size is asked for through a callback, so reads follow the window when it is resized.
  frameSource_ = std::make_unique<GlFrameSource>([this] { return window_.DrawableSize(); });
  frameSource_->PrepareReads();
  renderer_->SetAdCard(adCard_.get());
  // Statistics ask for no vsync, so that the display's refresh does not cap the measured rate.
  const bool vsync = window_.SetVsync(!options.stats);
  const int refresh = window_.RefreshRate();
  // Vsync can pace the game only on a display that refreshes at the game's own rate, give or take
  // 1 Hz: with a default of 60, a display reporting 59 passes and one at 144 does not. A rate of 0
  // or less never counts.
  vsyncPaces_ = vsync && !options.stats && refresh > 0 && std::abs(refresh - FrameDriver::kDefaultFrameRate) <= 1;
  SyncScreenSize();
  world.SetRenderHook([this](World& drawn) { renderer_->Render(drawn); });
  return {};
}

// The assignment frees the old card while the renderer still points to it, so the renderer is
// given the new one before anything can draw.
void DesktopLoop::SetAdNetwork(TestAdNetwork* network) {
  adCard_ = std::make_unique<AdCardOverlay>(network);
  if (renderer_) renderer_->SetAdCard(adCard_.get());
}

// A later Open replaces this object, so do not keep the reference across one.
FrameSource& DesktopLoop::frameSource() { return *frameSource_; }

bool DesktopLoop::PumpEvents() {
  if (paused()) {
    pump_.WaitAndPump(kPausedWaitMilliseconds);
  } else {
    pump_.Pump();
  }
  // The new size reaches the world before this round's pointer events, so both use the same
  // screen.
  if (pump_.TakeResized()) SyncScreenSize();
  RoutePointer();
  if (pump_.quitRequested()) return false;
  const bool exposed = pump_.TakeExposed();
  if (paused() && exposed) {
    // Time stands still, but an uncovered window still shows the game.
    world_->Redraw();
    window_.SwapBuffers();
  }
  return true;
}

void DesktopLoop::Present() {
  window_.SwapBuffers();
  const Clock::time_point now = Clock::now();
  // The first frame has no earlier present to measure from, so timing starts with the second.
  if (presentedOnce_ && options_.stats) {
    if (const auto line = stats_.Add(Seconds(now - lastPresent_), renderer_->lastFrame())) {
      std::cout << *line << std::endl;
      renderer_->SetStatsLines(stats_.panelLines());
    }
  }
  presentedOnce_ = true;
  lastPresent_ = now;
}

bool DesktopLoop::CaptureScreenshotPng(const std::string& path) {
  Texture2D picture(frameSource_->Width(), frameSource_->Height());
  picture.ReadPixels(*frameSource_, 0, 0, picture.Width(), picture.Height(), 0, 0);
  // An empty result means that encoding failed; below, an empty error string means success.
  const std::vector<std::uint8_t> png = picture.EncodeToPNG();
  // Written beside the target and renamed over it: a full disk leaves no half picture.
  const std::string error = png.empty() ? std::string("cannot encode the picture") : Files::ReplaceFile(path, png);
  if (!error.empty()) {
    world_->log().Line("Screenshot not written to " + path + ": " + error);
    return false;
  }
  return true;
}

void DesktopLoop::RoutePointer() {
  Input& input = world_->input();
  const glm::ivec2 screen = window_.DrawableSize();
  for (const PointerEvent& event : pump_.pointerEvents()) {
    switch (event.kind) {
      case PointerEvent::Kind::Press:
        // The ad card covers the game: its presses never reach the game.
        if (adCard_->HandlePress(event.position, screen)) break;
        // Remembers that the game took the press. A press on the card leaves this false and its
        // release is dropped, while a press taken by the game gets its release even if a card has
        // appeared since.
        gameHoldsPointer_ = true;
        input.Press(event.position);
        break;
      case PointerEvent::Kind::Release:
        // A release always reaches the game if the press did, or its pointer would stay down.
        if (!gameHoldsPointer_) break;
        gameHoldsPointer_ = false;
        input.Release(event.position);
        break;
      case PointerEvent::Kind::Move:
        // Moves go to the game whether or not it holds the pointer.
        input.Move(event.position);
        break;
    }
  }
}

void DesktopLoop::SyncScreenSize() {
  // Uses the drawable size in pixels, the same one RoutePointer gives the ad card.
  const glm::ivec2 size = window_.DrawableSize();
  world_->screen().width = size.x;
  world_->screen().height = size.y;
}

}  // namespace engine
