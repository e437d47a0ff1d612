#pragma once

#include <cstdint>
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A free body between pushes, as the physics steps it: each step the velocity gains gravity and
// is divided by 1 + drag x step, the spin is divided by 1 + angular drag x step and capped, then
// the centre moves by velocity x step and the body turns by spin x step. With nothing to push
// it the spin keeps its axis, so the flight over any number of steps has a closed form: a body
// nothing reads costs nothing per step.
struct FreeFlight {
  glm::vec3 center{0.0f};  // world centre of mass, metres
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity{0.0f};  // metres per second, world axes
  glm::vec3 spin{0.0f};      // radians per second about the world axes

  // Per step, taken from the body when it was last pushed.
  glm::vec3 gravityStep{0.0f};                             // metres per second gained each step: gravity x step length
  float linearFactor = 1;                                  // 1 / (1 + drag x step)
  float angularFactor = 1;                                 // 1 / (1 + angular drag x step)
  float spinCap = std::numeric_limits<float>::infinity();  // radians per second
  float dt = 0.02f;                                        // step length, seconds

  // One step, the way the physics integrates a body.
  void Step();
  // The flight `steps` steps later (none or more), worked out at once. Within rounding of as many
  // calls of Step: the sums are done in double precision.
  FreeFlight After(std::int64_t steps) const;
};

}  // namespace engine
