#include "platform/backend/web/WebLoop.h"

#include <emscripten/emscripten.h>

#include "platform/backend/web/WebBackend.h"
#include "platform/backend/web/WebPage.h"

namespace engine {

namespace {

// A refresh this much of a period early still runs the frame: display ticks jitter, and a 90 Hz
// display then averages 60 frames a second instead of falling to 45.
constexpr double kEarlyFraction = 0.3;

// The page's clock: performance.now(), in seconds.
double PageSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

WebLoop::WebLoop(World& world, WebBackend& backend)
    : backend_(backend), driver_(world, backend.services(), PageSeconds) {}

void WebLoop::Start() {
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
  // 0 frames per second: the browser's own refresh (requestAnimationFrame) drives the loop.
  emscripten_set_main_loop_arg(Tick, this, 0, EM_FALSE);
}

void WebLoop::Tick(void* self) { static_cast<WebLoop*>(self)->RunTick(); }

EM_BOOL WebLoop::OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& loop = *static_cast<WebLoop*>(self);
  loop.hidden_ = event->hidden != EM_FALSE;
  loop.backend_.SetHidden(loop.hidden_);
  return EM_FALSE;
}

void WebLoop::RunTick() {
  driver_.SetPaused(hidden_ || backend_.AdCoversGame());
  if (driver_.paused()) return;
  if (driver_.SecondsUntilNextFrame() > kEarlyFraction * driver_.FramePeriod()) return;
  backend_.SyncScreen();
  driver_.Advance();
  if (!drewFirstFrame_) {
    drewFirstFrame_ = true;
    web::NotifyFirstFrame();
  }
}

}  // namespace engine
