#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

void Limiter::Process(std::span<float> stereo, int sampleRate) {
  const float release = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))));
  for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
    const float peak = std::max(std::abs(stereo[i]), std::abs(stereo[i + 1]));
    const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Instant attack; the recovery moves part of the way towards what is allowed, never past it.
    gain_ = allowed < gain_ ? allowed : gain_ + (allowed - gain_) * release;
    stereo[i] *= gain_;
    stereo[i + 1] *= gain_;
  }
}

}  // namespace engine
