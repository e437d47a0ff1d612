#pragma once

#include <cstdint>

#include "content/makers/Noise.h"

namespace brelloq::synth {

// Sparse grains of noise at random moments, each with a random strength and a fast decay: the
// grit of breaking shards and of fire.
class Crackle {
 public:
  // `grainSeconds` is each grain's decay time constant.
  Crackle(std::uint32_t seed, float grainSeconds);

  // The next sample; `grainsPerSecond` is the density now.
  float Next(float grainsPerSecond);

 private:
  Noise noise_;
  float decay_;
  float level_ = 0;
};

}  // namespace brelloq::synth
