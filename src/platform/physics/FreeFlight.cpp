#include "platform/physics/FreeFlight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

namespace {

// Turns the orientation by the spin over dt exactly (axis and angle), so that fast-spinning
// slices keep their rate however far they turn in one step. The turn is the quaternion
// (cos h, sin(h)/h x spin dt/2) with h = |spin| dt / 2; below a radian both come from their
// series in h^2 (error under 3e-7), with no square root, division or trigonometry. Capped spins
// over a fixed step stay below h^2 = 0.01, where three terms are as exact.
glm::quat Rotate(glm::quat rotation, glm::vec3 spin, float dt) {
  const float h2 = glm::dot(spin, spin) * (0.25f * dt * dt);
  if (h2 == 0) return rotation;
  float cosH = 0;
  float sinHOverH = 0;
  if (h2 < 0.01f) {
    cosH = 1 - h2 * 0.5f * (1 - h2 * (1.0f / 12));
    sinHOverH = 1 - h2 * (1.0f / 6) * (1 - h2 * (1.0f / 20));
  } else if (h2 < 1) {
    cosH = 1 - h2 * 0.5f * (1 - h2 * (1.0f / 12) * (1 - h2 * (1.0f / 30) * (1 - h2 * (1.0f / 56))));
    sinHOverH = 1 - h2 * (1.0f / 6) * (1 - h2 * (1.0f / 20) * (1 - h2 * (1.0f / 42) * (1 - h2 * (1.0f / 72))));
  } else {
    const float h = std::sqrt(h2);
    cosH = std::cos(h);
    sinHOverH = std::sin(h) / h;
  }
  const glm::vec3 axis = spin * (0.5f * dt * sinHOverH);
  const glm::quat turned = glm::quat(cosH, axis.x, axis.y, axis.z) * rotation;
  // Both factors are unit quaternions, so the product is off by rounding only: one Newton step
  // towards unit length keeps it there without a square root.
  return turned * (0.5f * (3.0f - glm::dot(turned, turned)));
}

}  // namespace

// Through log1p and expm1, which stay exact when the factor is within a hair of 1 (a light drag).
void FreeFlight::Decay::Of(float factor) {
  log = std::log1p(static_cast<double>(factor) - 1);
  less1 = std::expm1(log);
}

double FreeFlight::Decay::SumOfPowers(std::int64_t n, double& power) const {
  const double count = static_cast<double>(n);
  if (log == 0) {
    power = 1;
    return count;
  }
  const double powerLess1 = std::expm1(count * log);
  power = 1 + powerLess1;
  return powerLess1 / less1;
}

void FreeFlight::TakeFactors(float drag, float angularDrag, float maxSpin, glm::vec3 gravity, float stepSeconds) {
  const Settings settings{drag, angularDrag, maxSpin, gravity, stepSeconds};
  if (settings == settings_) return;
  settings_ = settings;
  // v / (1 + drag dt) for both, sharing one division.
  const float linearDivisor = 1.0f + drag * stepSeconds;
  const float angularDivisor = 1.0f + angularDrag * stepSeconds;
  const float both = 1.0f / (linearDivisor * angularDivisor);
  linearFactor_ = angularDivisor * both;
  angularFactor_ = linearDivisor * both;
  spinCap_ = std::max(maxSpin, 0.0f);
  gravityStep_ = gravity * stepSeconds;
  dt_ = stepSeconds;
  linearDecay_.Of(linearFactor_);
  angularDecay_.Of(angularFactor_);
}

void FreeFlight::Step() {
  velocity = (velocity + gravityStep_) * linearFactor_;
  spin *= angularFactor_;
  const float spin2 = glm::dot(spin, spin);
  if (spin2 > spinCap_ * spinCap_) spin *= spinCap_ / std::sqrt(spin2);
  center += velocity * dt_;
  rotation = Rotate(rotation, spin, dt_);
}

FreeFlight FreeFlight::After(std::int64_t steps) const {
  if (steps <= 0) return *this;
  FreeFlight later = *this;
  const double n = static_cast<double>(steps);
  const double step = dt_;

  // v_j = a (v_(j-1) + g) gives v_n = a^n v_0 + g S(n) with S(n) = a + a^2 + ... + a^n, and the
  // centre moves by step x (v_1 + ... + v_n) = step x (v_0 S(n) + g (S(1) + ... + S(n))).
  const double a = linearFactor_;
  double powerA = 1;
  const double sumA = a * linearDecay_.SumOfPowers(steps, powerA);
  const double sumOfSums = a == 1 ? n * (n + 1) / 2 : a / (1 - a) * (n - sumA);
  const glm::dvec3 v0(velocity);
  const glm::dvec3 g(gravityStep_);
  later.velocity = glm::vec3(powerA * v0 + g * sumA);
  later.center = glm::vec3(glm::dvec3(center) + step * (v0 * sumA + g * sumOfSums));

  // The spin keeps its axis; the cap can only bite at the first step (the drag only slows it),
  // after which the rate is first x b^(j-1).
  const double rate = glm::length(glm::dvec3(spin));
  if (rate > 0) {
    const double b = angularFactor_;
    const double first = std::min(static_cast<double>(spinCap_), rate * b);
    const glm::dvec3 axis = glm::dvec3(spin) / rate;
    double powerB = 1;
    const double angle = step * first * angularDecay_.SumOfPowers(steps, powerB);
    // first x b^(n-1), with b^n / b undefined for a spin stopped dead (b = 0).
    later.spin = b > 0 ? glm::vec3(axis * (first * powerB / b)) : glm::vec3(0.0f);
    later.rotation = glm::normalize(glm::quat(glm::angleAxis(angle, axis)) * rotation);
  }
  return later;
}

}  // namespace engine
