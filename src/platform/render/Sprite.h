#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/Texture.h"

namespace engine {

// A picture laid on a rectangle of `size` world units in its object's local x-y plane.
struct Sprite {
  std::shared_ptr<Texture> texture;  // null: opaque white
  glm::vec2 size{1.0f, 1.0f};        // world units at scale 1
  glm::vec2 pivot{0.5f, 0.5f};       // the point of the rectangle at the object's origin, 0..1 from bottom-left
};

}  // namespace engine
