#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "platform/ui/UiRect.h"

namespace engine {

// Where an interface element lies: its layout rectangle, unscaled, in its parent's layout space,
// and the map from that space to the canvas that the local scales of it and its ancestors make
// (canvas = offset + scale * point). Children lay out inside `rect` and map through the same
// scale and offset. Mirroring (a negative scale) is not drawn mirrored: mapped rectangles are put
// back in min/max order.
struct UiPlacement {
  UiRect rect;
  glm::vec2 scale{1.0f};
  glm::vec2 offset{0.0f};
  // The canvas's safe area in canvas units, handed down unchanged to every element below it.
  UiRect safeArea;

  glm::vec2 ToCanvas(glm::vec2 point) const { return offset + scale * point; }
  UiRect ToCanvas(const UiRect& layout) const {
    const glm::vec2 a = ToCanvas(layout.min);
    const glm::vec2 b = ToCanvas(layout.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
  // The element's rectangle as drawn and hit-tested.
  UiRect CanvasRect() const { return ToCanvas(rect); }
};

}  // namespace engine
