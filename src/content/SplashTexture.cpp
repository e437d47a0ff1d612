#include "content/SplashTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/render/Texture.h"

namespace brelloq {

namespace {

constexpr int kSize = 128;

// Fixed lobes of the rim: how many bumps round the splat, how deep, and where they start.
struct Lobe {
  float count;
  float depth;
  float phase;
};
constexpr std::array<Lobe, 3> kLobes{{{5, 0.10f, 0.3f}, {9, 0.06f, 1.7f}, {17, 0.035f, 4.1f}}};

// Droplets thrown off the splat: centre (in -1..1 picture units) and radius.
struct Drop {
  float x;
  float y;
  float radius;
};
constexpr std::array<Drop, 6> kDrops{{{0.78f, 0.12f, 0.07f},
                                      {-0.62f, 0.58f, 0.055f},
                                      {-0.30f, -0.80f, 0.06f},
                                      {0.45f, -0.66f, 0.04f},
                                      {0.20f, 0.86f, 0.045f},
                                      {-0.86f, -0.22f, 0.035f}}};

// 1 inside, 0 outside, with a soft edge `softness` wide around `distance` = `radius`.
float Coverage(float distance, float radius, float softness) {
  return std::clamp((radius - distance) / softness + 0.5f, 0.0f, 1.0f);
}

float SplatAlpha(float x, float y) {
  const float angle = std::atan2(y, x);
  float rim = 0.55f;
  for (const Lobe& lobe : kLobes) rim += lobe.depth * std::sin(lobe.count * angle + lobe.phase);
  float alpha = Coverage(std::hypot(x, y), rim, 0.08f);
  for (const Drop& drop : kDrops) {
    alpha = std::max(alpha, Coverage(std::hypot(x - drop.x, y - drop.y), drop.radius, 0.04f));
  }
  // A slightly thinner middle gives the paint some depth.
  return alpha * (0.85f + 0.15f * std::min(1.0f, std::hypot(x, y) / rim));
}

std::shared_ptr<engine::Texture> MakeSplashTexture() {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kSize * kSize * 4), 255);
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      const float x = (static_cast<float>(column) + 0.5f) / kSize * 2 - 1;
      const float y = (static_cast<float>(row) + 0.5f) / kSize * 2 - 1;
      const auto alpha = static_cast<std::uint8_t>(std::lround(255.0f * SplatAlpha(x, y)));
      rgba[static_cast<std::size_t>((row * kSize + column) * 4 + 3)] = alpha;
    }
  }
  auto texture = std::make_shared<engine::Texture>(kSize, kSize, std::move(rgba));
  texture->name = "Splash";
  return texture;
}

}  // namespace

std::shared_ptr<engine::Texture> SplashTexture() {
  static const std::shared_ptr<engine::Texture> texture = MakeSplashTexture();
  return texture;
}

}  // namespace brelloq
