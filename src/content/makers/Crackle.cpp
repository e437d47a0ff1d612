/*
 * Scales noise by a level that decays with every sample until a random trigger sets it anew.
 */
#include "content/makers/Crackle.h"

#include <cmath>

#include "content/makers/Synth.h"

namespace brelloq::synth {

Crackle::Crackle(std::uint32_t seed, float grainSeconds)
    : noise_(seed), decay_(std::exp(-1.0f / (grainSeconds * kSampleRate))) {}

float Crackle::Next(float grainsPerSecond) {
  // A new grain replaces what is left of the last, so levels never add up.
  if (noise_.Unit() < grainsPerSecond / kSampleRate) level_ = 0.3f + 0.7f * noise_.Unit();
  level_ *= decay_;
  return level_ * noise_.Next();
}

}  // namespace brelloq::synth
