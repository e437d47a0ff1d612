/*
 * Gives a material its shader's colours and looks colours up by name.
 */
#include "platform/render/Material.h"

namespace engine {

// Keeps only the shader's address, so the shader must outlive the material.
Material::Material(const Shader& shader) : shader_(&shader) { AddMissingColors(); }

Color Material::GetColor(const std::string& name) const {
  const auto it = colors_.find(name);
  return it == colors_.end() ? Color{0, 0, 0, 0} : it->second;
}

void Material::AddMissingColors() {
  for (const Shader::ColorProperty& property : shader_->colorProperties()) colors_.try_emplace(property.name, property.initial);
}

}  // namespace engine
