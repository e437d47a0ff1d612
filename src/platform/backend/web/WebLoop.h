#pragma once

#include <emscripten/html5.h>

#include "platform/backend/FrameDriver.h"

namespace engine {

class WebBackend;
class World;

// The browser's frame loop around one world: the browser calls it once per display refresh
// (requestAnimationFrame) and the frame driver runs a frame whenever one is due at the scenes'
// target frame rate, so a 120 Hz phone still plays at 60. A hidden tab, or an ad of the Ad
// Placement API over the game, pauses it: time does not run, the sound is silenced, and the
// first frame back lasts one tick.
class WebLoop {
 public:
  WebLoop(World& world, WebBackend& backend);
  WebLoop(const WebLoop&) = delete;
  WebLoop& operator=(const WebLoop&) = delete;

  // Records every turn the loop runs; null for none. It must outlive the loop.
  void SetRecorder(TurnRecorder* recorder) { driver_.SetRecorder(recorder); }
  // Hands the loop to the browser and returns; the loop runs for the page's life.
  void Start();

 private:
  static void Tick(void* self);
  static EM_BOOL OnVisibilityChange(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  void RunTick();

  WebBackend& backend_;
  FrameDriver driver_;
  bool hidden_ = false;
  bool drewFirstFrame_ = false;
};

}  // namespace engine
