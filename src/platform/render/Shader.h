#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Color.h"

namespace engine {

// How a shader's output meets the picture already drawn.
enum class BlendMode {
  Opaque,      // replaces; writes depth
  AlphaBlend,  // src.a * src + (1 - src.a) * dst; tests depth, writes none
  Additive,    // src.a * src + dst; tests depth, writes none
};

// The built-in shading models; the renderer has one program per model.
//   SelfIlluminDiffuse  rgb = base * (ambient + emission + sun * max(0, n.l)), clamped to 1, where
//                       base = "_Color" x main texture x vertex colour and emission = "_Emission";
//                       lit by the scene's directional light, yet never darker than base x
//                       emission, so tower colours stay bright on the shaded side.
//   UnlitColor          base, no lighting.
//   GradientVertical    "_BottomColor" at uv.v = 0 to "_TopColor" at uv.v = 1, times "_Color"; unlit.
//   Sprite              base with its alpha, unlit, both faces drawn.
//   Particle            base with its alpha, unlit, both faces drawn.
enum class ShadingModel { SelfIlluminDiffuse, UnlitColor, GradientVertical, Sprite, Particle };

// Draw order buckets: lower queues draw first; queues from Transparent up draw back to front.
// Overlay and up draw after everything else in the scene (trails and particles too) and ignore
// what was drawn before them in depth, so nothing in the scene hides them: for what the player
// must always see (the ball). Their own faces still hide one another where they are convex
// meshes, whose back faces are culled.
struct RenderQueue {
  static constexpr int Background = 1000;
  static constexpr int Geometry = 2000;
  static constexpr int Transparent = 3000;
  static constexpr int Overlay = 4000;
};

// A built-in shader: immutable, found by name, alive for the whole run.
//   "Self-Illumin/Diffuse"      opaque, Geometry
//   "Self-Illumin/Transparent"  the same model alpha blended, Transparent (fading copies of lit
//                               meshes)
//   "Unlit/Color"               opaque, Geometry
//   "Gradient/Vertical"         opaque, Background (a backdrop behind everything)
//   "Sprites/Default"           alpha blended, Transparent
//   "Particles/Additive"        additive, Transparent
//   "Particles/Alpha"           alpha blended, Transparent
class Shader {
 public:
  // A colour property and the value a new material starts with.
  struct ColorProperty {
    std::string name;
    Color initial;
  };

  // Null when no built-in shader has that exact name.
  static const Shader* Find(std::string_view name);

  const std::string& name() const { return name_; }
  ShadingModel model() const { return model_; }
  BlendMode blendMode() const { return blendMode_; }
  int renderQueue() const { return renderQueue_; }
  // Back faces are drawn too (no culling).
  bool twoSided() const { return twoSided_; }
  const std::vector<ColorProperty>& colorProperties() const { return colorProperties_; }

  Shader(std::string name, ShadingModel model, BlendMode blend, int queue, bool twoSided,
         std::vector<ColorProperty> colors)
      : name_(std::move(name)),
        model_(model),
        blendMode_(blend),
        renderQueue_(queue),
        twoSided_(twoSided),
        colorProperties_(std::move(colors)) {}

 private:
  std::string name_;
  ShadingModel model_;
  BlendMode blendMode_;
  int renderQueue_;
  bool twoSided_;
  std::vector<ColorProperty> colorProperties_;
};

}  // namespace engine
