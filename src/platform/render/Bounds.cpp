#include "platform/render/Bounds.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>

namespace engine {

void Bounds::Encapsulate(glm::vec3 point) {
  *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

// The box around the 8 moved corners, found without moving them: the centre moves with the
// matrix, and each world half-size is the sum of the local half-sizes scaled by the matrix's
// entries taken positive (Arvo's method).
Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  const glm::vec3 movedCenter = glm::vec3(matrix * glm::vec4(center, 1.0f));
  glm::vec3 movedExtents(0.0f);
  for (int column = 0; column < 3; ++column) {
    movedExtents += glm::abs(glm::vec3(matrix[column])) * extents[column];
  }
  Bounds moved;
  moved.center = movedCenter;
  moved.extents = movedExtents;
  return moved;
}

}  // namespace engine
