/*
 * Finds the light's direction, falling back to straight down within 1e-6 units of the target,
 * where dividing could give NaN.
 */
#include "platform/render/Light.h"

#include <glm/geometric.hpp>

#include "platform/core/Transform.h"

namespace engine {

glm::vec3 Light::direction() const {
  const glm::vec3 towards = target - transform().position();
  const float length = glm::length(towards);
  return length > 1e-6f ? towards / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

}  // namespace engine
