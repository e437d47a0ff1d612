/*
 * Measures how well colours stand out from each other and shifts a colour just far enough to be
 * readable. Channels become linear light, then luminance, then a ratio, and WorstContrast reduces
 * a set of backgrounds to its hardest one. WithContrast searches towards white and towards black
 * with that measure and picks between the two results.
 */
#include "content/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace brelloq {

namespace {

float Linear(float channel) {
  // Clamped first, so a channel outside 0..1 counts as the nearest end.
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The result keeps the alpha of `a`; that of `b` is ignored.
engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// The smallest step from `color` towards `end` (0..1, by bisection) that reaches `ratio`
// against every background, or 1 when even `end` does not.
float StepTowards(engine::Color color, engine::Color end, std::span<const engine::Color> backgrounds, float ratio) {
  if (WorstContrast(end, backgrounds) < ratio) return 1;
  float low = 0;
  float high = 1;
  // Twenty halvings narrow the range to about a millionth of the full step.
  for (int i = 0; i < 20; ++i) {
    const float mid = 0.5f * (low + high);
    (WorstContrast(Mix(color, end, mid), backgrounds) >= ratio ? high : low) = mid;
  }
  // The upper bound is returned because it has been tested to reach the ratio, while the lower one
  // may fall just short.
  return high;
}

}  // namespace

float RelativeLuminance(engine::Color color) {
  return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(engine::Color a, engine::Color b) {
  const float la = RelativeLuminance(a);
  const float lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float WorstContrast(engine::Color color, std::span<const engine::Color> backgrounds) {
  // 21 is the highest possible ratio, so an empty list of backgrounds yields 21.
  float worst = 21;
  for (const engine::Color& background : backgrounds) worst = std::min(worst, ContrastRatio(color, background));
  return worst;
}

engine::Color WithContrast(engine::Color color, std::span<const engine::Color> backgrounds, float ratio) {
  if (WorstContrast(color, backgrounds) >= ratio) return color;
  const engine::Color white(1, 1, 1, color.a);
  const engine::Color black(0, 0, 0, color.a);
  const float up = StepTowards(color, white, backgrounds, ratio);
  const float down = StepTowards(color, black, backgrounds, ratio);
  const engine::Color lighter = Mix(color, white, up);
  const engine::Color darker = Mix(color, black, down);
  // Measured again because a step of 1 is ambiguous: the end colour may fail, or may be the first
  // to reach the ratio.
  const bool lighterReaches = WorstContrast(lighter, backgrounds) >= ratio;
  const bool darkerReaches = WorstContrast(darker, backgrounds) >= ratio;
  if (lighterReaches != darkerReaches) return lighterReaches ? lighter : darker;
  if (lighterReaches) return up <= down ? lighter : darker;
  return WorstContrast(lighter, backgrounds) >= WorstContrast(darker, backgrounds) ? lighter : darker;
}

engine::Color TextColorOn(engine::Color fill) {
  const engine::Color white = engine::Color::White();
  // Keeps 15% of each channel, so a fill channel of 1 becomes 0.15; the text is opaque whatever
  // the fill's alpha.
  const engine::Color dark = Mix(engine::Color(fill.r, fill.g, fill.b, 1), engine::Color::Black(), 0.85f);
  return ContrastRatio(white, fill) >= ContrastRatio(dark, fill) ? white : dark;
}

}  // namespace brelloq
