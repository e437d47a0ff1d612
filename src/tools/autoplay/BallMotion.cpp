/*
 * Finds the slice centre closest to the ball after a given extra turn and reports whether that
 * slice is deadly.
 */
#include "tools/autoplay/BallMotion.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/tower/StackController.h"
#include "gameplay/tower/StackPartController.h"

namespace brelloq {

bool NearestSliceIsDeadly(const StackController& ring, std::span<const glm::vec3> centres, glm::vec3 ball,
                          float extraYaw) {
  const glm::vec3 turnedBall = glm::angleAxis(glm::radians(-extraYaw), glm::vec3(0, 1, 0)) * ball;
  std::size_t nearest = 0;
  float best = 0;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const glm::vec3 offset = centres[i] - turnedBall;
    const float distance2 = glm::dot(offset, offset);
    if (i == 0 || distance2 < best) {
      nearest = i;
      best = distance2;
    }
  }
  // Empty `centres` gives false before any slice is indexed; otherwise they must follow the order
  // of stackPartControls, as both share the index.
  return !centres.empty() && ring.stackPartControls[nearest]->IsDeadlyPart();
}

}  // namespace brelloq
