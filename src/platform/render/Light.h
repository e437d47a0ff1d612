#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

// The scene's sun: a directional light shining from its object's world position towards
// `target`, so moving the object moves the light. The renderer lights with the first active,
// enabled Light (World::FindObjectOfType<Light>()).
class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  glm::vec3 target{0.0f};  // world point the light shines towards

  // Unit direction the light travels in (from the object towards the target); straight down
  // when the object stands on the target.
  glm::vec3 direction() const;
};

}  // namespace engine
