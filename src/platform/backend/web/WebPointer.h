#pragma once

#include <functional>
#include <optional>

#include <emscripten/html5.h>
#include <glm/vec2.hpp>

namespace engine {

class AdCardOverlay;
class Input;
class WebCanvas;

// The primary pointer in the browser: the first touch on the canvas, followed until that finger
// lifts (other fingers are ignored), and the left mouse button. The browser's events arrive
// between frames and reach the engine's Input in the order they happened. While the test ad
// network's card shows, presses go to the card, never to the game.
//
// Touches are taken whole (their default is prevented whenever the browser lets it be): no
// scrolling, zooming or emulated mouse events on the canvas; an emulated mouse press that gets
// through anyway, right after a touch, is not taken for a second pointer. Touches are followed by
// a listener of our own rather than html5.h's, which prevents the default even where the browser
// forbids it (and the browser then logs an error). `onGesture` runs inside every event that counts
// as a user gesture, where a page may start its sound.
class WebPointer {
 public:
  enum class TouchPhase { Start = 0, Move = 1, End = 2, Cancel = 3 };

  WebPointer(const WebCanvas& canvas, Input& input, AdCardOverlay& adCard, std::function<void()> onGesture);
  WebPointer(const WebPointer&) = delete;
  WebPointer& operator=(const WebPointer&) = delete;
  ~WebPointer();

  // From the page's touch listener: one changed touch, in CSS pixels from the canvas's corner.
  void OnTouch(TouchPhase phase, long identifier, glm::vec2 cssPixels);

 private:
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  void Mouse(int type, const EmscriptenMouseEvent& event);

  // In drawing-buffer pixels.
  void Press(glm::vec2 position);
  void Release(glm::vec2 position);

  const WebCanvas& canvas_;
  Input& input_;
  AdCardOverlay& adCard_;
  std::function<void()> onGesture_;
  std::optional<long> touch_;  // the primary finger's identifier while it is down
  double lastTouchMs_ = -1e9;  // when the last touch event came (emscripten_get_now)
  bool mouseDown_ = false;
  bool gameHoldsPointer_ = false;  // the game saw the press, so it must see the release
};

}  // namespace engine
