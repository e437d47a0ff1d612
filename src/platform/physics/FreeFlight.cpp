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

// 1 + r + r^2 + ... + r^(n-1), for 0 <= r <= 1; through log1p and expm1, which stay exact when r
// is within a hair of 1 (a light drag).
double GeometricSum(double r, std::int64_t n) {
  const double logR = std::log1p(r - 1);
  if (logR == 0) return static_cast<double>(n);
  return std::expm1(static_cast<double>(n) * logR) / std::expm1(logR);
}

}  // namespace

void FreeFlight::Step() {
  velocity = (velocity + gravityStep) * linearFactor;
  spin *= angularFactor;
  const float spin2 = glm::dot(spin, spin);
  if (spin2 > spinCap * spinCap) spin *= spinCap / std::sqrt(spin2);
  center += velocity * dt;
  rotation = Rotate(rotation, spin, dt);
}

FreeFlight FreeFlight::After(std::int64_t steps) const {
  if (steps <= 0) return *this;
  FreeFlight later = *this;
  const double n = static_cast<double>(steps);
  const double step = dt;

  // v_j = a (v_(j-1) + g) gives v_n = a^n v_0 + g S(n) with S(n) = a + a^2 + ... + a^n, and the
  // centre moves by step x (v_1 + ... + v_n) = step x (v_0 S(n) + g (S(1) + ... + S(n))).
  const double a = linearFactor;
  const double sumA = a * GeometricSum(a, steps);
  const double sumOfSums = a == 1 ? n * (n + 1) / 2 : a / (1 - a) * (n - sumA);
  const glm::dvec3 v0(velocity);
  const glm::dvec3 g(gravityStep);
  later.velocity = glm::vec3(std::pow(a, n) * v0 + g * sumA);
  later.center = glm::vec3(glm::dvec3(center) + step * (v0 * sumA + g * sumOfSums));

  // The spin keeps its axis; the cap can only bite at the first step (the drag only slows it),
  // after which the rate is first x b^(j-1).
  const double rate = glm::length(glm::dvec3(spin));
  if (rate > 0) {
    const double b = angularFactor;
    const double first = std::min(static_cast<double>(spinCap), rate * b);
    const glm::dvec3 axis = glm::dvec3(spin) / rate;
    const double angle = step * first * GeometricSum(b, steps);
    later.spin = glm::vec3(axis * (first * std::pow(b, n - 1)));
    later.rotation = glm::normalize(glm::quat(glm::angleAxis(angle, axis)) * rotation);
  }
  return later;
}

}  // namespace engine
