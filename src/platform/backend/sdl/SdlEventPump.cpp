/*
 * Turns SDL's queue into a list of pointer changes, rebuilt by every pump, and flags for quit,
 * pause, resize and redraw. Handle sorts the events; mouse and finger positions are converted to
 * drawable pixels before PointerDown, PointerUp or PointerMove records them. Those three share
 * holder_, which lets one source at a time own the pointer. Callers must read the list before
 * pumping again, while the resize and redraw flags wait until taken.
 */
#include "platform/backend/sdl/SdlEventPump.h"

#include <utility>

#include <SDL2/SDL.h>

#include "platform/backend/sdl/SdlWindow.h"

namespace engine {

void SdlEventPump::Pump() {
  pointerEvents_.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

void SdlEventPump::WaitAndPump(int milliseconds) {
  pointerEvents_.clear();
  SDL_Event event;
  // The list is already cleared, so a timeout leaves no old presses to be played twice.
  if (SDL_WaitEventTimeout(&event, milliseconds) == 0) return;
  // The wait took this event off the queue, so the loop below would not see it.
  Handle(event);
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

// Reading also clears the flag, so several size changes between two calls count as one.
bool SdlEventPump::TakeResized() { return std::exchange(resized_, false); }

bool SdlEventPump::TakeExposed() { return std::exchange(exposed_, false); }

void SdlEventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
        PointerDown(Source::Mouse, FromWindowUnits(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      // After a forced release on pause, holder_ is None and the real button release adds no
      // second Release.
      if (event.button.button == SDL_BUTTON_LEFT && holder_ == Source::Mouse) {
        PointerUp(FromWindowUnits(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        PointerMove(Source::Mouse, FromWindowUnits(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
      // Checked before fingerId_ is written: a second finger would otherwise replace the id, and
      // lifting the first would no longer release the pointer.
      if (holder_ == Source::None) {
        fingerId_ = event.tfinger.fingerId;
        PointerDown(Source::Touch, FromTouch(event.tfinger.x, event.tfinger.y));
      }
      break;
    case SDL_FINGERUP:
      if (holder_ == Source::Touch && event.tfinger.fingerId == fingerId_)
        PointerUp(FromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (holder_ == Source::Touch && event.tfinger.fingerId == fingerId_) {
        PointerMove(Source::Touch, FromTouch(event.tfinger.x, event.tfinger.y));
      }
      break;
    default:
      break;
  }
}

void SdlEventPump::HandleWindowEvent(const SDL_Event& event) {
  if (event.window.windowID != window_.WindowId()) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      resized_ = true;
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
  // The release of a button held while the window goes away never reaches us: let go now, or
  // the ball would keep smashing after the player comes back.
  if (paused() && holder_ != Source::None) PointerUp(lastPosition_);
}

glm::vec2 SdlEventPump::FromWindowUnits(int x, int y) const {
  const glm::vec2 window = window_.WindowSize();
  const glm::vec2 drawable = window_.DrawableSize();
  // SdlWindow reports a zero size when it has no window; this avoids dividing by it.
  if (window.x <= 0 || window.y <= 0) return {static_cast<float>(x), static_cast<float>(y)};
  // The ratio is taken in floats: a 540-wide window with 810 drawable pixels scales by 1.5, so x =
  // 100 becomes 150.
  return glm::vec2{static_cast<float>(x), static_cast<float>(y)} * (drawable / window);
}

// SDL gives finger positions as fractions of the window: x = 0.5 on a drawable 1080 wide becomes
// 540.
glm::vec2 SdlEventPump::FromTouch(float x, float y) const {
  return glm::vec2{x, y} * glm::vec2(window_.DrawableSize());
}

void SdlEventPump::PointerDown(Source source, glm::vec2 position) {
  if (holder_ != Source::None) return;
  holder_ = source;
  lastPosition_ = position;
  pointerEvents_.push_back({PointerEvent::Kind::Press, position});
}

void SdlEventPump::PointerUp(glm::vec2 position) {
  holder_ = Source::None;
  lastPosition_ = position;
  pointerEvents_.push_back({PointerEvent::Kind::Release, position});
}

void SdlEventPump::PointerMove(Source source, glm::vec2 position) {
  // With no holder, mouse moves still pass as hovering; during a hold, the other source cannot
  // drag the pointer away.
  if (holder_ != Source::None && holder_ != source) return;
  lastPosition_ = position;
  pointerEvents_.push_back({PointerEvent::Kind::Move, position});
}

}  // namespace engine
