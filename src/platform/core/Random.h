#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared random source. The mapping from the generator's 32-bit words to ranges is our
// own, not the standard library's distributions, so a seed gives the same draws on every
// platform (libstdc++ on the desktop, libc++ in the browser).
class Random {
 public:
  explicit Random(std::uint32_t seed = 0) : generator_(seed) {}

  void Seed(std::uint32_t seed) { generator_.seed(seed); }

  // Uniform integer in [min, max): max excluded; min when max <= min.
  int Range(int min, int max);
  // Uniform float in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform float in [0, 1], both ends included.
  float Value();

  std::uint32_t NextWord() { return static_cast<std::uint32_t>(generator_()); }

 private:
  std::mt19937 generator_;
};

}  // namespace engine
