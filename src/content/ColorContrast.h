#pragma once

#include <span>

#include "platform/core/Color.h"

namespace brelloq {

// Contrast of colours as the web's accessibility guidelines measure it: relative luminance of
// sRGB colours, and the ratio (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black
// on white). Alpha plays no part: colours are taken as opaque.

// The looks that the level's palette drives keep at least this ratio against their backgrounds.
inline constexpr float kMinimumContrast = 3.0f;

float RelativeLuminance(engine::Color color);
float ContrastRatio(engine::Color a, engine::Color b);
// The lowest ratio of `color` against any of `backgrounds`.
float WorstContrast(engine::Color color, std::span<const engine::Color> backgrounds);

// `color` itself when it already stands out from every background by `ratio`; otherwise the
// nearest colour towards white or towards black (whichever needs less of a step) that does, so
// the hue is kept as far as the contrast allows. When neither end gets there, the better one.
engine::Color WithContrast(engine::Color color, std::span<const engine::Color> backgrounds,
                           float ratio = kMinimumContrast);

// White, or a near-black of `fill`'s own hue, whichever reads better on `fill`.
engine::Color TextColorOn(engine::Color fill);

}  // namespace brelloq
