/*
 * Derives a sprite's flat box from its pivot and size.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::localBounds() const {
  // Size (2, 4) with pivot (0.5, 0) spans (-1, 0) to (1, 4).
  const glm::vec2 low = -sprite.pivot * sprite.size;
  return Bounds::FromMinMax(glm::vec3(low, 0.0f), glm::vec3(low + sprite.size, 0.0f));
}

Bounds SpriteRenderer::bounds() const { return localBounds().Transformed(transform().localToWorldMatrix()); }

}  // namespace engine
