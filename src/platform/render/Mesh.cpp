/*
 * Checks and stores a mesh's triangles, then derives the index format and box from them. All
 * checks come before the first change, so a call that throws for bad indices leaves the old
 * geometry.
 */
#include "platform/render/Mesh.h"

#include <limits>
#include <stdexcept>

namespace engine {

void Mesh::SetGeometry(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    throw std::invalid_argument("mesh '" + name + "': " + std::to_string(indices.size()) +
                                " indices do not make whole triangles");
  }
  for (const std::uint32_t index : indices) {
    if (index >= vertices.size()) {
      throw std::invalid_argument("mesh '" + name + "': index " + std::to_string(index) + " with " +
                                  std::to_string(vertices.size()) + " vertices");
    }
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // 65536 vertices still fit, as the highest index is then 65535.
  indexFormat_ = vertices_.size() <= std::numeric_limits<std::uint16_t>::max() + std::size_t{1} ? IndexFormat::UInt16
                                                                                                 : IndexFormat::UInt32;
  // Starts from the first vertex, or the box would stretch to the origin.
  bounds_ = vertices_.empty() ? Bounds{} : Bounds{vertices_.front().position, glm::vec3(0.0f)};
  for (const Vertex& vertex : vertices_) bounds_.Encapsulate(vertex.position);
  stamp_.Touch();
}

std::vector<std::uint16_t> Mesh::Indices16() const {
  return {indices_.begin(), indices_.end()};
}

}  // namespace engine
