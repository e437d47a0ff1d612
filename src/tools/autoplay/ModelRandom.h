#pragma once

#include <cmath>
#include <cstdint>

namespace brelloq {

// The modelled players' own random numbers: SplitMix64, so a player never draws from the game's
// shared source (which would change the towers) and gives the same numbers on every platform.
class ModelRandom {
 public:
  explicit ModelRandom(std::uint64_t seed) : state_(seed) {}

  // Uniform in [0, 1).
  double Uniform() {
    std::uint64_t x = (state_ += 0x9E3779B97F4A7C15ull);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((x ^ (x >> 31)) >> 11) * 0x1.0p-53;
  }

  // Standard normal, by Box and Muller.
  double Normal() {
    const double u = 1 - Uniform();  // (0, 1]: the logarithm stays finite
    return std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * Uniform());
  }

  double LogNormal(double median, double spread) { return median * std::exp(spread * Normal()); }

 private:
  std::uint64_t state_;
};

}  // namespace brelloq
