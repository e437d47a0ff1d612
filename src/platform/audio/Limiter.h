#pragma once

#include <span>

namespace engine {

// A peak limiter for interleaved stereo: below the ceiling it passes the sound untouched; a peak
// above it pulls the gain down at once (both channels alike, so the image does not shift), and
// the gain recovers smoothly afterwards. The output never exceeds the ceiling.
class Limiter {
 public:
  // Just under full scale, so a conversion to 16 bits never wraps.
  static constexpr float kCeiling = 0.97f;
  static constexpr float kReleaseSeconds = 0.12f;  // time constant of the gain's recovery

  void Process(std::span<float> stereo, int sampleRate);
  // 1 while nothing is being limited.
  float gain() const { return gain_; }

 private:
  float gain_ = 1;
};

}  // namespace engine
