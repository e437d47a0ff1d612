#pragma once

#include <cstdint>
#include <tuple>

#include "platform/backend/gl/GlInstance.h"
#include "platform/core/Color.h"

namespace engine {

class Mesh;
class Shader;
class Texture;

// What a draw needs from a material, compared by value: materials that look the same batch
// together even when they are separate objects (every level start makes one per ring group).
struct GlLook {
  const Shader* shader = nullptr;
  Color color;
  Color emission;
  const Texture* texture = nullptr;  // null: white

  auto Key() const {
    return std::tuple(shader, texture, color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b);
  }
  bool operator==(const GlLook& other) const { return Key() == other.Key(); }
};

// One mesh to draw once this frame.
struct GlDrawItem {
  const Mesh* mesh = nullptr;
  GlLook look;
  GlInstance instance;
  int queue = 0;         // the material's render queue
  int sortingOrder = 0;  // sprites: higher draws later among transparent things
  float depth = 0;       // distance along the camera's view axis, world units
};

}  // namespace engine
