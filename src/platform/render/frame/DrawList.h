#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/frame/FramePacket.h"

namespace engine {

class Camera;
class Component;
class Material;
class World;

// This frame's meshes and sprites inside the camera's view, in draw order, grouped into runs that
// one instanced draw each can cover: opaque items sorted by look then mesh (so every slice of a
// kind and colour is one run, whatever the tower's size), transparent ones back to front with
// neighbours of the same mesh and look merged. A mesh far enough away is swapped for its lower
// detail version where the two differ by under half a pixel. A material's outline is an item of its
// own, from the same renderer, just before the mesh's.
class DrawList {
 public:
  // Replaces the packet's items and runs with what `camera` sees of `world`. `spriteQuad` is the
  // unit quad sprites are drawn with; `spriteMaterial` stands in for sprites that have none.
  // Returns the first background renderer's material (a "Gradient/Vertical" backdrop), or null.
  const Material* Collect(World& world, const Camera& camera, const Mesh& spriteQuad, const Material& spriteMaterial,
                          FramePacket& packet);

 private:
  // The version of `mesh` to draw where `model` puts it.
  const Mesh& DetailFor(const Mesh& mesh, const glm::mat4& model) const;
  void Add(const Mesh& mesh, const Material& material, const Texture* texture, const DrawInstance& instance,
           int sortingOrder, const Component& source);
  // The material's outline round `mesh` (Material::Outline), just before the mesh itself.
  void AddOutline(const Mesh& mesh, const Material& material, const glm::mat4& model, const Component& source);
  void SortAndGroup(FramePacket& packet);

  std::vector<DrawItem> items_;  // this frame's, before sorting into the packet
  glm::vec3 eye_{0.0f};
  glm::vec3 forward_{0.0f, 0.0f, -1.0f};
  float pixelsAtUnitDepth_ = 1.0f;  // screen pixels that one unit covers one unit in front of the eye
};

}  // namespace engine
