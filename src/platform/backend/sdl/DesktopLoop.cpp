#include "platform/backend/sdl/DesktopLoop.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "platform/ads/network/AdCardOverlay.h"
#include "platform/backend/gl/GlFrameSource.h"
#include "platform/backend/gl/GlFrameTarget.h"
#include "platform/backend/gl/GlRenderer.h"
#include "platform/backend/sdl/PointerEvent.h"
#include "platform/core/World.h"
#include "platform/render/Texture2D.h"

namespace engine {

namespace {

constexpr int kDefaultFrameRate = 60;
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
  return GlFrameTarget::IsSoftwareRenderer() ? 0 : kWantedSamples;
}

double Seconds(std::chrono::steady_clock::duration span) { return std::chrono::duration<double>(span).count(); }

}  // namespace

DesktopLoop::DesktopLoop() : adCard_(std::make_unique<AdCardOverlay>(nullptr)) {}

DesktopLoop::~DesktopLoop() {
  if (world_ != nullptr) world_->SetRenderHook({});
}

std::string DesktopLoop::Open(World& world, const DesktopOptions& options) {
  // Opening again starts over: what was drawn with the old context goes before the context does.
  if (world_ != nullptr) world_->SetRenderHook({});
  world_ = nullptr;
  frameSource_.reset();
  renderer_.reset();
  presentedOnce_ = false;
  clockRunning_ = false;
  opened_ = Clock::now();
  options_ = options;
  const std::string error = window_.Open(options);
  if (!error.empty()) return error;
  try {
    renderer_ = std::make_unique<GlRenderer>(SamplesFor(options.multisample));
  } catch (const std::runtime_error& failure) {
    return std::string("Cannot draw in the window: ") + failure.what();
  }
  world_ = &world;
  frameSource_ = std::make_unique<GlFrameSource>([this] { return window_.DrawableSize(); });
  renderer_->SetAdCard(adCard_.get());
  const bool vsync = window_.SetVsync(!options.stats);
  const int refresh = window_.RefreshRate();
  vsyncPaces_ = vsync && !options.stats && refresh > 0 && std::abs(refresh - kDefaultFrameRate) <= 1;
  SyncScreenSize();
  world.SetRenderHook([this](World& drawn) { renderer_->Render(drawn); });
  return {};
}

void DesktopLoop::SetAdNetwork(TestAdNetwork* network) {
  adCard_ = std::make_unique<AdCardOverlay>(network);
  if (renderer_) renderer_->SetAdCard(adCard_.get());
}

FrameSource& DesktopLoop::frameSource() { return *frameSource_; }

bool DesktopLoop::PumpEvents() {
  if (paused()) {
    pump_.WaitAndPump(kPausedWaitMilliseconds);
    clockRunning_ = false;
  } else {
    pump_.Pump();
  }
  if (pump_.TakeResized()) SyncScreenSize();
  RoutePointer();
  if (pump_.quitRequested()) return false;
  const bool exposed = pump_.TakeExposed();
  if (paused() && exposed) {
    // Time stands still, but an uncovered window still shows the game.
    RedrawFrame();
    window_.SwapBuffers();
  }
  return true;
}

void DesktopLoop::RunFrame() {
  const Clock::time_point now = Clock::now();
  const int rate = world_->time().targetFrameRate > 0 ? world_->time().targetFrameRate : kDefaultFrameRate;
  const double elapsed = clockRunning_ ? Seconds(now - lastFrame_) : 1.0 / rate;
  lastFrame_ = now;
  clockRunning_ = true;
  world_->Frame(elapsed);
}

void DesktopLoop::RedrawFrame() {
  renderer_->Render(*world_);
  // The held frames do not count as game time: the next real frame starts from now.
  clockRunning_ = false;
}

void DesktopLoop::Present() {
  window_.SwapBuffers();
  const Clock::time_point now = Clock::now();
  if (presentedOnce_ && options_.stats) {
    if (const auto line = stats_.Add(Seconds(now - lastPresent_), renderer_->lastFrame())) {
      std::cout << *line << std::endl;
      renderer_->SetStatsLines(stats_.panelLines());
    }
  }
  presentedOnce_ = true;
  lastPresent_ = now;
  if (!options_.stats && !vsyncPaces_) WaitForNextFrame();
}

void DesktopLoop::Run(const std::function<bool(double)>& beforeFrame) {
  while (PumpEvents()) {
    if (paused()) continue;
    if (!beforeFrame || beforeFrame(RealSeconds())) {
      RunFrame();
    } else {
      RedrawFrame();
    }
    Present();
  }
}

bool DesktopLoop::CaptureScreenshotPng(const std::string& path) {
  Texture2D picture(frameSource_->Width(), frameSource_->Height());
  picture.ReadPixels(*frameSource_, 0, 0, picture.Width(), picture.Height(), 0, 0);
  const std::vector<std::uint8_t> png = picture.EncodeToPNG();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!png.empty() && file)
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (png.empty() || !file) {
    world_->log().Line("Screenshot not written to " + path);
    return false;
  }
  return true;
}

double DesktopLoop::RealSeconds() const { return Seconds(Clock::now() - opened_); }

void DesktopLoop::RoutePointer() {
  Input& input = world_->input();
  const glm::ivec2 screen = window_.DrawableSize();
  for (const PointerEvent& event : pump_.pointerEvents()) {
    switch (event.kind) {
      case PointerEvent::Kind::Press:
        // The ad card covers the game: its presses never reach the game.
        if (adCard_->HandlePress(event.position, screen)) break;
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
        input.Move(event.position);
        break;
    }
  }
}

void DesktopLoop::SyncScreenSize() {
  const glm::ivec2 size = window_.DrawableSize();
  world_->screen().width = size.x;
  world_->screen().height = size.y;
}

void DesktopLoop::WaitForNextFrame() {
  const int rate = world_->time().targetFrameRate > 0 ? world_->time().targetFrameRate : kDefaultFrameRate;
  const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  const Clock::time_point now = Clock::now();
  // Behind by more than a frame (a slow frame, a debugger stop): start over rather than rush.
  if (nextDeadline_ == Clock::time_point{} || now - nextDeadline_ > period) nextDeadline_ = now;
  nextDeadline_ += period;
  std::this_thread::sleep_until(nextDeadline_);
}

}  // namespace engine
