/*
 * A plain colour value, opaque white by default, that converts to a glm vector in r, g, b, a
 * order.
 */
#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Four floats in 0..1, straight (not premultiplied) alpha.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  // Values are stored as given, without clamping.
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
};

}  // namespace engine
