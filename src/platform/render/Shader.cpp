/*
 * Keeps one table of shaders, built on the first lookup and searched in order by name. Callers get
 * pointers into that table rather than copies, so two lookups of one name give the same address
 * and can be compared as pointers.
 */
#include "platform/render/Shader.h"

#include <array>

namespace engine {

namespace {

// The self-illuminated models' share of their own colour, added to the light they get.
constexpr Color kEmission{0.45f, 0.45f, 0.45f, 1.0f};

const std::array<Shader, 7>& BuiltIns() {
  // Initialised once, even if several threads make the first call together, and never resized, so
  // pointers into it stay valid.
  static const std::array<Shader, 7> shaders{
      Shader("Self-Illumin/Diffuse", ShadingModel::SelfIlluminDiffuse, BlendMode::Opaque, RenderQueue::Geometry, false,
             {{"_Color", Color::White()}, {"_Emission", kEmission}}),
      Shader("Self-Illumin/Transparent", ShadingModel::SelfIlluminDiffuse, BlendMode::AlphaBlend,
             RenderQueue::Transparent, false, {{"_Color", Color::White()}, {"_Emission", kEmission}}),
      Shader("Unlit/Color", ShadingModel::UnlitColor, BlendMode::Opaque, RenderQueue::Geometry, false,
             {{"_Color", Color::White()}}),
      Shader("Gradient/Vertical", ShadingModel::GradientVertical, BlendMode::Opaque, RenderQueue::Background, true,
             {{"_Color", Color::White()}, {"_TopColor", Color::White()}, {"_BottomColor", Color::Black()}}),
      Shader("Sprites/Default", ShadingModel::Sprite, BlendMode::AlphaBlend, RenderQueue::Transparent, true,
             {{"_Color", Color::White()}}),
      Shader("Particles/Additive", ShadingModel::Particle, BlendMode::Additive, RenderQueue::Transparent, true,
             {{"_Color", Color::White()}}),
      Shader("Particles/Alpha", ShadingModel::Particle, BlendMode::AlphaBlend, RenderQueue::Transparent, true,
             {{"_Color", Color::White()}}),
  };
  return shaders;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  for (const Shader& shader : BuiltIns()) {
    // Compares the whole string, case included: "unlit/color" finds nothing.
    if (shader.name() == name) return &shader;
  }
  // The caller must check for null before using the result.
  return nullptr;
}

}  // namespace engine
