#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/ResourceStamp.h"

namespace engine {

// One vertex, laid out for a single interleaved vertex buffer (offsetof works on it).
struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length
  glm::vec2 uv{0.0f};                  // (0, 0) bottom-left of the texture
  glm::vec4 color{1.0f};               // straight RGBA; white where the mesh has no colours
};

enum class IndexFormat { UInt16, UInt32 };

// Triangles kept on the CPU with their local bounding box, so the headless build measures
// exactly what the desktop build draws. Triangles wind counter-clockwise seen from their front.
class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name(std::move(name)) {}

  // Replaces the geometry and recomputes the bounds. Throws std::invalid_argument when the index
  // count is not a multiple of 3 or an index names no vertex (the GPU would read past the buffer).
  void SetGeometry(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  // UInt16 while every index fits in 16 bits: the renderer may upload `Indices16()` then.
  IndexFormat indexFormat() const { return indexFormat_; }
  std::vector<std::uint16_t> Indices16() const;
  std::size_t triangleCount() const { return indices_.size() / 3; }

  // The local box around every vertex; empty (zero extents at the origin) for an empty mesh.
  const Bounds& bounds() const { return bounds_; }
  const ResourceStamp& stamp() const { return stamp_; }

  std::string name;

  // A version with fewer triangles that a renderer may draw instead where the two look alike: far
  // enough away that `error`, how far its surface strays from this mesh's (local units), covers
  // only part of a pixel. It may have a coarser version of its own. Empty: this mesh is always drawn.
  struct LowerDetail {
    std::shared_ptr<const Mesh> mesh;
    float error = 0;
  };
  LowerDetail lowerDetail;

 private:
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  IndexFormat indexFormat_ = IndexFormat::UInt16;
  Bounds bounds_;
  ResourceStamp stamp_;
};

}  // namespace engine
