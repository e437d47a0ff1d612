#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Texture;

// How the renderer fills a quad.
enum class UiQuadKind {
  Plain,        // the colour
  RoundedRect,  // the colour inside a rectangle with rounded corners of `cornerRadius`
  Circle,       // the colour inside the ellipse that fills `rect` (a circle when it is square)
  Texture,      // `texture` times the colour
  Glyph,        // the font atlas's coverage times the colour
};

// One thing to draw, in canvas units (origin bottom left, y up).
struct UiQuad {
  UiQuadKind kind = UiQuadKind::Plain;
  // The whole shape: rounded corners, the circle and the texture coordinates are laid over it.
  UiRect rect;
  // The part of `rect` to fill: `rect` itself, or its left part for a horizontally filled image.
  UiRect visible;
  // Texture or atlas coordinates at rect.min (bottom left) and rect.max (top right); interpolate
  // linearly for the points of `visible`. As for Texture: (0, 0) is the picture's bottom-left
  // corner, so a renderer that uploads the rows as stored (top row first) samples at (u, 1 - v).
  glm::vec2 uvAtMin{0.0f, 0.0f};
  glm::vec2 uvAtMax{1.0f, 1.0f};
  Color color;              // straight alpha
  float cornerRadius = 0;   // RoundedRect only, canvas units, at most half the shorter side
  const Texture* texture = nullptr;  // Texture only; owned by the image that draws it
};

}  // namespace engine
