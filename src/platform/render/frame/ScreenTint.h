#pragma once

#include <cstddef>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct UiQuad;

// A colour laid over the whole scene: rgb the colour, a how much of it covers every pixel.
// Blending it over a finished picture as one more layer costs a full-screen pass; mixed in by the
// passes that draw those pixels anyway it is free, and gives the same picture: an opaque or alpha
// blended colour x becomes mix(x, rgb, a), an additive one x * (1 - a).
using ScreenTint = glm::vec4;

// Folds the interface's dims into one tint: the leading quads of `quads` (drawn first, so over
// nothing but the scene) that fill the whole canvas of `canvasSize` with a plain colour, blended
// one over the other as the interface would blend them. Returns how many it folded; the interface
// draws the rest.
std::size_t FoldScreenTints(std::span<const UiQuad> quads, glm::vec2 canvasSize, ScreenTint& tint);

}  // namespace engine
