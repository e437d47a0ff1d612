#pragma once

#include <emscripten/html5.h>

namespace engine {

class WebBackend;
class World;

// The browser's frame loop around one world: the browser calls it once per display refresh
// (requestAnimationFrame) and it runs a frame whenever the scenes' target frame rate (60 when they
// ask for none) is due, so a 120 Hz phone still plays at 60. A hidden tab pauses the game: time
// does not run, the sound is silenced, and the first frame back lasts one tick.
class WebLoop {
 public:
  WebLoop(World& world, WebBackend& backend);
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  // Hands the loop to the browser and returns; the loop runs for the page's life.
  void Start();

 private:
  static void Tick(void* self);
  static EM_BOOL OnVisibilityChange(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  void RunTick();
  // Whether the frame due by the target rate should run at `nowMs`; moves the deadline on.
  bool FrameIsDue(double nowMs, double periodMs);

  World& world_;
  WebBackend& backend_;
  bool hidden_ = false;
  bool clockRunning_ = false;  // false at the start and after a pause: the next frame lasts one tick
  bool drewFirstFrame_ = false;
  double lastFrameMs_ = 0;
  double nextDueMs_ = 0;
  double runningSeconds_ = 0;  // real seconds the page has played, hidden time not counted
};

}  // namespace engine
