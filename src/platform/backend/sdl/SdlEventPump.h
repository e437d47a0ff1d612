#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/backend/sdl/PointerEvent.h"

union SDL_Event;

namespace engine {

class SdlWindow;

// Turns SDL's events into what the game loop needs: the primary pointer (the left mouse button or
// the first finger down, whichever came first, until it lifts), quit requests, pause and resize.
class SdlEventPump {
 public:
  explicit SdlEventPump(const SdlWindow& window) : window_(window) {}

  // Handles every waiting event. Pointer changes since the last call are in pointerEvents().
  void Pump();
  // Waits up to `milliseconds` for an event, then handles all; used while paused.
  void WaitAndPump(int milliseconds);

  const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
  bool quitRequested() const { return quit_; }
  // Time stops while the window is minimised or has lost the keyboard focus.
  bool paused() const { return minimised_ || !focused_; }
  // True once after the drawable size changed.
  bool TakeResized();
  // True once after the window's picture was lost (uncovered, restored) and must be drawn again.
  bool TakeExposed();

 private:
  enum class Source { None, Mouse, Touch };

  void Handle(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);
  glm::vec2 FromWindowUnits(int x, int y) const;
  glm::vec2 FromTouch(float x, float y) const;
  void PointerDown(Source source, glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void PointerMove(Source source, glm::vec2 position);

  const SdlWindow& window_;
  std::vector<PointerEvent> pointerEvents_;
  Source holder_ = Source::None;
  std::int64_t fingerId_ = 0;  // the finger that holds the pointer while holder_ is Touch
  glm::vec2 lastPosition_{0.0f};
  bool quit_ = false;
  bool minimised_ = false;
  bool focused_ = true;
  bool resized_ = false;
  bool exposed_ = false;
};

}  // namespace engine
