#include "platform/backend/web/WebLoop.h"

#include <emscripten/emscripten.h>

#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebPage.h"
#include "platform/core/World.h"

namespace engine {

namespace {

constexpr int kDefaultFrameRate = 60;
// A refresh this much of a period early still runs the frame: display ticks jitter, and a 90 Hz
// display then averages 60 frames a second instead of falling to 45.
constexpr double kEarlyFraction = 0.3;

}  // namespace

WebLoop::WebLoop(World& world, WebBackend& backend) : world_(world), backend_(backend) {}

void WebLoop::Start() {
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
  // 0 frames per second: the browser's own refresh (requestAnimationFrame) drives the loop.
  emscripten_set_main_loop_arg(Tick, this, 0, EM_FALSE);
}

void WebLoop::Tick(void* self) { static_cast<WebLoop*>(self)->RunTick(); }

EM_BOOL WebLoop::OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& loop = *static_cast<WebLoop*>(self);
  loop.hidden_ = event->hidden != EM_FALSE;
  loop.clockRunning_ = false;
  loop.backend_.SetHidden(loop.hidden_);
  return EM_FALSE;
}

void WebLoop::RunTick() {
  if (hidden_) return;
  const double now = emscripten_get_now();
  const int rate = world_.time().targetFrameRate > 0 ? world_.time().targetFrameRate : kDefaultFrameRate;
  const double period = 1000.0 / rate;
  if (!FrameIsDue(now, period)) return;
  const double elapsed = clockRunning_ ? (now - lastFrameMs_) / 1000.0 : period / 1000.0;
  lastFrameMs_ = now;
  clockRunning_ = true;
  runningSeconds_ += elapsed;

  backend_.SyncScreen();
  if (backend_.BeforeFrame(runningSeconds_)) {
    world_.Frame(elapsed);
  } else {
    backend_.Redraw();
  }
  if (!drewFirstFrame_) {
    drewFirstFrame_ = true;
    web::NotifyFirstFrame();
  }
}

bool WebLoop::FrameIsDue(double nowMs, double periodMs) {
  // Behind by more than a frame (the first frame, a pause, a slow frame): start over from now.
  if (!clockRunning_ || nowMs - nextDueMs_ > periodMs) nextDueMs_ = nowMs;
  if (nowMs < nextDueMs_ - kEarlyFraction * periodMs) return false;
  nextDueMs_ += periodMs;
  return true;
}

}  // namespace engine
