#include "platform/particles/ParticleTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

// A size x size white texture whose alpha is `alpha(u, v)`, clamped to [0, 1], with u and v the
// pixel centre's place in [-1, 1] across and down.
std::shared_ptr<const Texture> MakeAlphaTexture(const std::function<float(float u, float v)>& alpha) {
  auto texture = std::make_shared<Texture>(kParticleTextureSize, kParticleTextureSize);
  const float scale = 2.0f / static_cast<float>(kParticleTextureSize);
  for (int y = 0; y < kParticleTextureSize; ++y) {
    for (int x = 0; x < kParticleTextureSize; ++x) {
      // Pixel centres, so the picture is symmetric about its middle.
      const float u = (static_cast<float>(x) + 0.5f) * scale - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) * scale - 1.0f;
      texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(alpha(u, v), 0.0f, 1.0f)));
    }
  }
  return texture;
}

}  // namespace

std::shared_ptr<const Texture> SoftBlobTexture() {
  static const auto blob = MakeAlphaTexture([](float u, float v) {
    // Smoothstep: no visible rim, and a flat top so overlapping puffs read as one cloud.
    const float t = std::clamp(1.0f - std::sqrt(u * u + v * v), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
  });
  return blob;
}

std::shared_ptr<const Texture> SquareTexture() {
  static const auto square = MakeAlphaTexture([](float u, float v) {
    // Distance to the nearest side in pixels: half a pixel at the outermost ring, whole inside.
    return (1.0f - std::max(std::abs(u), std::abs(v))) * static_cast<float>(kParticleTextureSize) * 0.5f;
  });
  return square;
}

}  // namespace engine
