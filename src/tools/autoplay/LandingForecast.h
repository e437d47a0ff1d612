#pragma once

#include <array>
#include <glm/vec3.hpp>

#include "tools/autoplay/BallMotion.h"
#include "tools/autoplay/TowerWatch.h"

namespace engine {
class World;
}

namespace brelloq {

class PlayerController;
class StackController;

// Whether holding the screen now would make the ball smash a deadly slice. The ball reads the
// pointer after it moves, so a press latched next frame first steers the frame after it: the
// forecast plays the ball's own motion one frame with its current hold, then one frame held,
// and looks at a landing in that second frame with the rings turned as far as they will be.
// Frames to come may differ from the last one (real time, vsync off): the forecast is played
// with each frame as long as the last, half as short as the shortest of late, or half as long
// again as the longest of late, and holding would kill if any of them does.
class LandingForecast {
 public:
  bool HoldingWouldKill(engine::World& world, const PlayerController& ball, TowerWatch& tower);

 private:
  // One of the two highest standing rings as this frame's forecast sees it. Nothing moves while
  // the forecast runs, so its top and slice centres are read once for all its pairings.
  struct RingView {
    const StackController* ring = nullptr;
    float top = 0;                   // world height of its top surface
    bool centresTaken = false;       // `centres` and `pivot` are read when a landing needs them
    SliceCentreList centres;         // its slice centres, about its pivot in world axes
    glm::vec3 pivot{0.0f};
  };

  // The ball after the forecast's first frame, played once for all the second frames after it.
  struct FirstFrame {
    bool kills = false;        // it has landed on a deadly slice already
    RingView* ring = nullptr;  // the ring it may land on next; null: no landing can kill it
    BallMotion motion{};
  };

  // Takes the ring `below` rings under the top of the tower; false when there is none.
  bool View(TowerWatch& tower, std::size_t below);
  // The first frame, `first` seconds long, steered by the hold the ball already has.
  FirstFrame PlayFirstFrame(const PlayerController& ball, TowerWatch& tower, float first);
  // Whether the second frame, held and `second` seconds long, kills; the rings turn `yawStep` in it.
  bool SecondFrameKills(FirstFrame after, TowerWatch& tower, float second, float yawStep);

  // Whether landing on `ring` at `ball` would be on a deadly slice, the ring turned by up to
  // `yawStep` degrees either way.
  bool LandingIsDeadly(TowerWatch& tower, RingView& ring, glm::vec3 ball, float yawStep);

  // This frame's reads of the ball and the top two rings.
  glm::vec3 ballPosition_{0.0f};
  float ballHalfHeight_ = 0;
  float ballGravity_ = 0;  // the ball's fallDownVelocity: its pull down, units per second squared
  std::array<RingView, 2> rings_;
  // Seconds of game time at which the ball's current immortal mode ends; < 0: not immortal.
  double immortalUntil_ = -1;
  float longestFrame_ = 0;   // seconds: the longest frame of late, slowly forgotten
  float shortestFrame_ = 0;  // seconds: the shortest frame of late, slowly forgotten; 0 before the first
};

}  // namespace brelloq
