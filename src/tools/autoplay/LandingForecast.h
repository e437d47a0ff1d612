#pragma once

namespace engine {
class World;
}

namespace brelloq {

class PlayerController;
class TowerWatch;

// Whether holding the screen now would make the ball smash a deadly slice. The ball reads the
// pointer after it moves, so a press latched next frame first steers the frame after it: the
// forecast plays the ball's own motion one frame with its current hold, then one frame held,
// and looks at a landing in that second frame with the rings turned as far as they will be.
class LandingForecast {
 public:
  bool HoldingWouldKill(engine::World& world, const PlayerController& ball, TowerWatch& tower);

 private:
  // Seconds of game time at which the ball's current immortal mode ends; < 0: not immortal.
  double immortalUntil_ = -1;
};

}  // namespace brelloq
