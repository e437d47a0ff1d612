#pragma once

#include <cstddef>
#include <vector>

#include "platform/backend/gl/GlDrawItem.h"

namespace engine {

class Camera;
class Material;
class World;

// This frame's meshes and sprites inside the camera's view, in draw order, grouped into runs that
// one instanced draw each can cover: opaque items sorted by look then mesh (so every slice of a
// kind and colour is one run, whatever the tower's size), transparent ones back to front with
// neighbours of the same mesh and look merged. A mesh far enough away is swapped for its lower
// detail version where the two differ by under half a pixel.
class GlDrawList {
 public:
  struct Run {
    std::size_t first = 0;  // into items()
    std::size_t count = 0;
  };

  // Replaces the list with what `camera` sees of `world`. `spriteQuad` is the unit quad sprites
  // are drawn with; `spriteMaterial` stands in for sprites that have none.
  void Collect(World& world, const Camera& camera, const Mesh& spriteQuad, const Material& spriteMaterial);

  const std::vector<GlDrawItem>& items() const { return items_; }
  const std::vector<Run>& opaqueRuns() const { return opaqueRuns_; }
  const std::vector<Run>& transparentRuns() const { return transparentRuns_; }
  // The first background renderer's material (a "Gradient/Vertical" backdrop); null if none.
  const Material* background() const { return background_; }

 private:
  // The version of `mesh` to draw where `model` puts it.
  const Mesh& DetailFor(const Mesh& mesh, const glm::mat4& model) const;
  void Add(const Mesh& mesh, const Material& material, const Texture* texture, const GlInstance& instance,
           int sortingOrder);
  void SortAndGroup();

  std::vector<GlDrawItem> items_;
  std::vector<Run> opaqueRuns_;
  std::vector<Run> transparentRuns_;
  const Material* background_ = nullptr;
  glm::vec3 eye_{0.0f};
  glm::vec3 forward_{0.0f, 0.0f, -1.0f};
  float pixelsAtUnitDepth_ = 1.0f;  // screen pixels that one unit covers one unit in front of the eye
};

}  // namespace engine
