/*
 * Advances a damped spring by one step in closed form, using the velocity left by the previous
 * step.
 */
#include "gameplay/camera/SmoothDamp.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace brelloq {

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
  // Keeps the division below finite for a zero or negative time.
  smoothTime = std::max(smoothTime, 0.0001f);
  const float omega = 2.0f / smoothTime;
  const float k = omega * dt;
  // A cheap, accurate stand-in for exp(-k).
  const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  glm::vec3 out = target + (change + temp) * e;
  // Positive once the step has passed the target: from 0 towards 1, reaching 1.1 gives 0.1, so it
  // stops at 1.
  if (glm::dot(target - current, out - target) > 0) {
    out = target;
    velocity = glm::vec3(0.0f);
  }
  return out;
}

}  // namespace brelloq
