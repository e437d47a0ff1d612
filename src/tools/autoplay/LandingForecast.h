#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class World;
}

namespace brelloq {

class PlayerController;
class StackController;
class TowerWatch;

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
  // The two frames' forecast, `first` and `second` seconds long; the rings turn `yawStep` in the second.
  bool KillsWithin(const PlayerController& ball, TowerWatch& tower, float first, float second, float yawStep);

  // Whether landing on `ring` at `ball` would be on a deadly slice, the ring turned by up to
  // `yawStep` degrees either way.
  bool LandingIsDeadly(TowerWatch& tower, const StackController& ring, glm::vec3 ball, float yawStep);

  std::vector<glm::vec3> centres_;  // the ring's slice centres, about its pivot in world axes
  // Seconds of game time at which the ball's current immortal mode ends; < 0: not immortal.
  double immortalUntil_ = -1;
  float longestFrame_ = 0;   // seconds: the longest frame of late, slowly forgotten
  float shortestFrame_ = 0;  // seconds: the shortest frame of late, slowly forgotten; 0 before the first
};

}  // namespace brelloq
