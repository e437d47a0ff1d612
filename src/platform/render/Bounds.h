#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// An axis-aligned box: centre and half sizes (extents >= 0), world units.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }

  // Grows the box to take in the point.
  void Encapsulate(glm::vec3 point);
  // The axis-aligned box around this box's 8 corners moved by the matrix (a world box from a
  // local one: it grows under rotation, as engines report renderer bounds).
  Bounds Transformed(const glm::mat4& matrix) const;

  bool operator==(const Bounds&) const = default;
};

}  // namespace engine
