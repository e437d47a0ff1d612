#include "platform/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Multiply-shift maps a 32-bit word onto the span without a modulo's bias towards low values.
  const std::uint64_t scaled = (static_cast<std::uint64_t>(NextWord()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both 0 and 1 reachable.
  return static_cast<float>(NextWord() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  const float value = min + (max - min) * Value();
  // Rounding can carry a product just past the far end; clamp so the range stays closed.
  if (min <= max) return value < min ? min : (value > max ? max : value);
  return value > min ? min : (value < max ? max : value);
}

}  // namespace engine
