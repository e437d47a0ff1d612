/*
 * Draws repeatable noise by stepping a xorshift state and scaling its top 24 bits.
 */
#include "content/makers/Noise.h"

namespace brelloq::synth {

float Noise::Unit() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) / 16777215.0f;
}

float Noise::Next() { return 2.0f * Unit() - 1.0f; }

}  // namespace brelloq::synth
