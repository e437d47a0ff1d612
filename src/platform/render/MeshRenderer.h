#pragma once

#include <memory>
#include <utility>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

// Draws a mesh with one material at its object's world matrix. Drawn while the component is
// enabled and its object is active in the hierarchy (Component::SetEnabled is the enable flag).
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), sharedMaterial_(std::move(material)) {}

  std::shared_ptr<Mesh> mesh;

  // The material as assigned, possibly shared with other renderers.
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: on first access a copy of the shared one is made and assigned
  // (a new "Self-Illumin/Diffuse" one if none was set); later calls return that same copy until
  // another material is assigned. Never null.
  const std::shared_ptr<Material>& material();

  // The mesh's local box moved by the object's world matrix: the box around the 8 transformed
  // corners. Computed on every call from the transform, so it is right whether or not the object
  // is active. Without a mesh: an empty box at the object's world position.
  Bounds bounds() const;

 private:
  std::shared_ptr<Material> sharedMaterial_;
  bool ownsMaterial_ = false;
};

}  // namespace engine
