/*
 * Blends two vectors or two colours component by component, each as the start plus a share of the
 * difference.
 */
#pragma once

#include <algorithm>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"

namespace brelloq {

// Linear interpolation with the fraction clamped to [0, 1].
inline glm::vec3 LerpVector(glm::vec3 from, glm::vec3 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return from + (to - from) * t;
}

// Alpha is blended like the other channels: from alpha 1 to 0 at t = 0.25 gives 0.75.
inline engine::Color LerpColor(engine::Color from, engine::Color to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace brelloq
