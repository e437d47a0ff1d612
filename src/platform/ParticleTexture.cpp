#include "platform/ParticleTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kSize = 64;

std::uint8_t ToByte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticleTexture::ParticleTexture(int size, const std::function<float(float u, float v)>& alpha)
    : size_(std::max(size, 0)), pixels_(static_cast<std::size_t>(size_ * size_) * 4, 255) {
  const float scale = 2.0f / static_cast<float>(size_);
  std::size_t alphaIndex = 3;
  for (int y = 0; y < size_; ++y) {
    for (int x = 0; x < size_; ++x, alphaIndex += 4) {
      // Pixel centres, so the picture is symmetric about its middle.
      const float u = (static_cast<float>(x) + 0.5f) * scale - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) * scale - 1.0f;
      pixels_[alphaIndex] = ToByte(alpha(u, v));
    }
  }
}

std::shared_ptr<const ParticleTexture> ParticleTexture::SoftBlob() {
  static const auto blob = std::make_shared<const ParticleTexture>(kSize, [](float u, float v) {
    const float falloff = 1.0f - std::sqrt(u * u + v * v);
    // Smoothstep: no visible rim, and a flat top so overlapping puffs read as one cloud.
    const float t = std::clamp(falloff, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
  });
  return blob;
}

std::shared_ptr<const ParticleTexture> ParticleTexture::Square() {
  static const auto square = std::make_shared<const ParticleTexture>(kSize, [](float u, float v) {
    // Distance to the nearest side in pixels: half a pixel at the outermost ring, whole inside.
    return (1.0f - std::max(std::abs(u), std::abs(v))) * static_cast<float>(kSize) * 0.5f;
  });
  return square;
}

}  // namespace engine
