#pragma once

#include <cmath>
#include <cstddef>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/render/Mesh.h"

namespace engine::testing {

// A slice's top face, however its triangles are laid out, covers the sector between its outer and
// inner edges' chords exactly once, all facing up: no holes to see through and no overlaps to flicker.
inline void ExpectTopCoversItsSectorOnce(const Mesh& mesh, float spanDegrees, float inner, float outer) {
  const auto& v = mesh.vertices();
  const auto& index = mesh.indices();
  float area = 0;
  for (std::size_t t = 0; t < index.size(); t += 3) {
    if (v[index[t]].normal.y < 0.5f) continue;
    const glm::vec3 face =
        glm::cross(v[index[t + 1]].position - v[index[t]].position, v[index[t + 2]].position - v[index[t]].position);
    ASSERT_GT(face.y, 0.0f) << "triangle " << t / 3 << " faces down";
    area += 0.5f * face.y;
  }
  // Each edge is a fan of equal chords round the ring's centre.
  const auto fan = [&](float radius) {
    int corners = 0;
    for (const Vertex& vertex : v) {
      const float distance = glm::length(glm::vec2(vertex.position.x, vertex.position.z));
      if (vertex.normal.y > 0.5f && std::abs(distance - radius) < 1e-4f) ++corners;
    }
    const int segments = corners - 1;
    const float step = glm::radians(spanDegrees) / static_cast<float>(segments);
    return 0.5f * static_cast<float>(segments) * radius * radius * std::sin(step);
  };
  EXPECT_NEAR(area, fan(outer) - fan(inner), 1e-4f);
}

}  // namespace engine::testing
