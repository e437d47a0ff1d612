#pragma once

#include "platform/core/FrameSystem.h"
#include "tools/autoplay/LandingForecast.h"
#include "tools/autoplay/TowerWatch.h"

namespace engine {
class World;
}

namespace brelloq {

// Plays the game the way a good player does, through the primary pointer only (pressed and
// released at the screen's centre): it holds while the slice the ball will land on is safe and
// lets go otherwise, and taps on through the home screen and the end-of-level view. It reads the
// scene to decide and never changes the game's state.
class Autoplayer : public engine::FrameSystem {
 public:
  // After the frame's motion: decides the pointer for the next frame.
  void BeforeRender(engine::World& world, float dt) override;

 private:
  void PlayLevel(engine::World& world);
  void TapToContinue(engine::World& world);
  void SetHeld(engine::World& world, bool held);

  TowerWatch tower_;
  LandingForecast forecast_;
  bool held_ = false;
  double nextTap_ = 0;  // game time of the next tap on a screen that waits for one
};

// Makes the world play itself from the next frame on, across scene changes.
void InstallAutoplayer(engine::World& world);

}  // namespace brelloq
