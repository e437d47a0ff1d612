#include "platform/render/frame/ScreenTint.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/ui/UiQuad.h"

namespace engine {

namespace {

constexpr float kEdgeSlack = 1e-3f;  // canvas units

bool FillsCanvasWithAColour(const UiQuad& quad, glm::vec2 canvasSize) {
  const bool plain = quad.kind == UiQuadKind::Plain || (quad.kind == UiQuadKind::Texture && quad.texture == nullptr);
  if (!plain) return false;
  const UiRect& filled = quad.visible;
  return filled.min.x <= kEdgeSlack && filled.min.y <= kEdgeSlack && filled.max.x >= canvasSize.x - kEdgeSlack &&
         filled.max.y >= canvasSize.y - kEdgeSlack;
}

}  // namespace

std::size_t FoldScreenTints(std::span<const UiQuad> quads, glm::vec2 canvasSize, ScreenTint& tint) {
  std::size_t folded = 0;
  for (const UiQuad& quad : quads) {
    if (!FillsCanvasWithAColour(quad, canvasSize)) break;
    // x under both: mix(mix(x, c1, a1), c2, a2) = mix(x, c, a) with a = 1 - (1 - a1)(1 - a2) and
    // c the two colours weighed by what each leaves showing.
    const glm::vec3 over(quad.color.r, quad.color.g, quad.color.b);
    const float overAmount = glm::clamp(quad.color.a, 0.0f, 1.0f);
    const float amount = 1.0f - (1.0f - tint.a) * (1.0f - overAmount);
    if (amount > 0.0f) {
      const glm::vec3 colour = (glm::vec3(tint) * tint.a * (1.0f - overAmount) + over * overAmount) / amount;
      tint = ScreenTint(colour, amount);
    }
    ++folded;
  }
  return folded;
}

}  // namespace engine
