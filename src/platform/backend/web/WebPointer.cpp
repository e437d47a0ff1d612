#include "platform/backend/web/WebPointer.h"

#include <emscripten/emscripten.h>

#include "platform/ads/network/AdCardOverlay.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/input/Input.h"

namespace engine {

namespace {

constexpr unsigned short kLeftButton = 0;
// Browsers emulate mouse events for a touch within this long after it, when they may not be
// prevented.
constexpr double kEmulatedMouseMs = 1000;

// Hands every changed touch on the canvas to brelloq_web_touch, in CSS pixels from the canvas's
// top-left corner, and prevents the browser's own handling where it allows that.
EM_JS(void, brelloq_listen_touches, (const char* selector, WebPointer* pointer), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const phases = {touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3};
  const listener = (event) => {
    const rect = canvas.getBoundingClientRect();
    for (const touch of event.changedTouches) {
      _brelloq_web_touch(pointer, phases[event.type], touch.identifier, touch.clientX - rect.left, touch.clientY - rect.top);
    }
    if (event.cancelable) event.preventDefault();
  };
  for (const type in phases) canvas.addEventListener(type, listener, {passive: false});
  Module.brelloqTouchListener = listener;
});

EM_JS(void, brelloq_unlisten_touches, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"]) {
    canvas.removeEventListener(type, Module.brelloqTouchListener);
  }
});

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brelloq_web_touch(WebPointer* pointer, int phase, long identifier, double x, double y) {
  pointer->OnTouch(static_cast<WebPointer::TouchPhase>(phase), identifier, {static_cast<float>(x), static_cast<float>(y)});
}

WebPointer::WebPointer(const WebCanvas& canvas, Input& input, AdCardOverlay& adCard, std::function<void()> onGesture)
    : canvas_(canvas), input_(input), adCard_(adCard), onGesture_(std::move(onGesture)) {
  brelloq_listen_touches(WebCanvas::kSelector, this);
  emscripten_set_mousedown_callback(WebCanvas::kSelector, this, EM_TRUE, OnMouse);
  // Moves and the release are followed on the whole window, so a drag may leave the canvas.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
}

WebPointer::~WebPointer() {
  brelloq_unlisten_touches(WebCanvas::kSelector);
  emscripten_set_mousedown_callback(WebCanvas::kSelector, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
}

EM_BOOL WebPointer::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  static_cast<WebPointer*>(self)->Mouse(type, *event);
  // Only the canvas's own press is taken; the page keeps its moves and releases.
  return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebPointer::OnKey(int, const EmscriptenKeyboardEvent*, void* self) {
  static_cast<WebPointer*>(self)->onGesture_();
  return EM_FALSE;
}

void WebPointer::OnTouch(TouchPhase phase, long identifier, glm::vec2 cssPixels) {
  lastTouchMs_ = emscripten_get_now();
  const glm::vec2 position = canvas_.ToBufferPixels(cssPixels);
  switch (phase) {
    case TouchPhase::Start:
      if (touch_) return;
      touch_ = identifier;
      Press(position);
      return;
    case TouchPhase::Move:
      if (touch_ == identifier) input_.Move(position);
      return;
    case TouchPhase::End:
    case TouchPhase::Cancel:
      // Browsers let a page start its sound at the end of a touch, not at its start.
      onGesture_();
      if (touch_ != identifier) return;
      touch_.reset();
      Release(position);
      return;
  }
}

void WebPointer::Mouse(int type, const EmscriptenMouseEvent& event) {
  const glm::vec2 client{static_cast<float>(event.clientX), static_cast<float>(event.clientY)};
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      onGesture_();
      if (event.button != kLeftButton || mouseDown_ || touch_) return;
      if (emscripten_get_now() - lastTouchMs_ < kEmulatedMouseMs) return;
      mouseDown_ = true;
      Press(canvas_.ClientToBufferPixels(client));
      return;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      if (mouseDown_ || !touch_) input_.Move(canvas_.ClientToBufferPixels(client));
      return;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (event.button != kLeftButton || !mouseDown_) return;
      mouseDown_ = false;
      Release(canvas_.ClientToBufferPixels(client));
      return;
    default:
      return;
  }
}

void WebPointer::Press(glm::vec2 position) {
  // The ad card covers the game: its presses never reach the game.
  if (adCard_.HandlePress(position, canvas_.size())) return;
  gameHoldsPointer_ = true;
  input_.Press(position);
}

void WebPointer::Release(glm::vec2 position) {
  // A release always reaches the game if the press did, or its pointer would stay down.
  if (!gameHoldsPointer_) return;
  gameHoldsPointer_ = false;
  input_.Release(position);
}

}  // namespace engine
