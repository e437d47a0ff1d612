/*
 * Keeps a renderer's shared or private material in one pointer, with a flag that tells which it
 * is, and works out its box in the world.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"

namespace engine {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  // The next material() call must copy again, or its caller would change the shared one.
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
  if (!ownsMaterial_) {
    sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_)
                                      : Material::Create(*Shader::Find("Self-Illumin/Diffuse"));
    sharedMaterial_->name += " (Instance)";
    ownsMaterial_ = true;
  }
  return sharedMaterial_;
}

Bounds MeshRenderer::bounds() const {
  if (!mesh) return {transform().position(), glm::vec3(0.0f)};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
