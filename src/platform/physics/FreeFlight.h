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

  // What each step does, from the body's settings when it was last pushed: drags in 1/s, the
  // spin cap in radians per second, gravity in metres per second squared (zero for a body
  // without), the step in seconds.
  void TakeFactors(float drag, float angularDrag, float maxSpin, glm::vec3 gravity, float stepSeconds);
  // One step, the way the physics integrates a body.
  void Step();
  // The flight `steps` steps later (none or more), worked out at once. Within rounding of as many
  // calls of Step: the sums are done in double precision.
  FreeFlight After(std::int64_t steps) const;

 private:
  // log(factor) and factor - 1 through it, for the sums of powers of a factor: worked out once
  // per push rather than at every look at the flight.
  struct Decay {
    double log = 0;
    double less1 = 0;  // expm1(log)
    void Of(float factor);
    // factor^0 + factor^1 + ... + factor^(n-1); `power` gets factor^n.
    double SumOfPowers(std::int64_t n, double& power) const;
  };

  // The settings the factors below were worked out from: the same again (every push of every slice
  // after the first) works nothing out.
  struct Settings {
    float drag = 0;
    float angularDrag = 0;
    float maxSpin = std::numeric_limits<float>::infinity();
    glm::vec3 gravity{0.0f};
    float stepSeconds = 0.02f;
    bool operator==(const Settings&) const = default;
  };
  Settings settings_;
  glm::vec3 gravityStep_{0.0f};                             // metres per second gained each step: gravity x step length
  float linearFactor_ = 1;                                  // 1 / (1 + drag x step)
  float angularFactor_ = 1;                                 // 1 / (1 + angular drag x step)
  float spinCap_ = std::numeric_limits<float>::infinity();  // radians per second
  float dt_ = 0.02f;                                        // step length, seconds
  Decay linearDecay_;
  Decay angularDecay_;
};

}  // namespace engine
