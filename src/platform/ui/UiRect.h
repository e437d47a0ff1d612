#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle in canvas units (origin bottom left, y up), min <= max when laid out
// from a non-negative size.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges count as inside; a rectangle with no area (a zero scale) contains nothing.
  bool Contains(glm::vec2 point) const {
    return max.x > min.x && max.y > min.y && point.x >= min.x && point.x <= max.x && point.y >= min.y &&
           point.y <= max.y;
  }
  UiRect Translated(glm::vec2 by) const { return {min + by, max + by}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
