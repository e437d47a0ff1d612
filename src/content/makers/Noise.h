#pragma once

#include <cstdint>

namespace brelloq::synth {

// White noise from a fixed seed (xorshift32), identical on every platform.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}

  // Uniform in -1..1.
  float Next();
  // Uniform in 0..1.
  float Unit();

 private:
  std::uint32_t state_;
};

}  // namespace brelloq::synth
