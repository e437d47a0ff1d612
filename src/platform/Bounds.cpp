/*
 * Grows a box to hold a point, or boxes a transformed one, by rebuilding it from its extreme
 * corners.
 */
#include "platform/Bounds.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace engine {

void Bounds::Encapsulate(glm::vec3 point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  glm::vec3 low(0.0f);
  glm::vec3 high(0.0f);
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 pick the side in x, y and z: corner 5 gives (1, -1, 1).
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const glm::vec3 moved = glm::vec3(matrix * glm::vec4(center + sign * extents, 1.0f));
    // The first corner seeds both limits; starting from zero would pull the origin into the box.
    low = corner == 0 ? moved : glm::min(low, moved);
    high = corner == 0 ? moved : glm::max(high, moved);
  }
  return FromMinMax(low, high);
}

}  // namespace engine
