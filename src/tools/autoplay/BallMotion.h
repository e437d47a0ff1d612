#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <span>

namespace brelloq {

class StackController;

// The ball's vertical state as its own frame sees it: a copy of its move and speed steps, so the
// players can look ahead without touching the game.
struct BallMotion {
  float y;  // centre, world units
  float v;  // units per second, up
  bool held;

  void Step(float g, float dt) {
    y += v * dt + 0.5f * g * dt * dt;
    if (held) {
      if (v > 0.25f * g) v = 0.25f * g;
      v += g * dt;
    } else if (v < g) {
      v = g;
    } else {
      v += g * dt;
    }
  }

  // The ball's own landing test: its lowest point within 0.1 of the platform's top.
  bool Lands(float halfHeight, float top) const { return v < 0 && y - halfHeight - top <= 0.1f; }
};

// Whether the slice nearest to `ball` is deadly once the ring has turned `extraYaw` degrees
// more. `centres` are the slices' box centres now, relative to the ring's pivot in world axes,
// as is `ball`; turning the ring about the pillar is turning the ball the other way, which keeps
// every distance.
bool NearestSliceIsDeadly(const StackController& ring, std::span<const glm::vec3> centres, glm::vec3 ball,
                          float extraYaw);

}  // namespace brelloq
