#include "content/makers/IconMaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <stb_image_write.h>

#include "platform/io/Files.h"

namespace brelloq {

namespace {

using Rgb = glm::vec3;

constexpr int kSizes[] = {192, 512};
constexpr int kSamplesPerAxis = 4;  // 16 samples a pixel: smooth edges without a rasteriser

// The first level's look (levels.json): sky, rings, deadly slice, ball.
constexpr Rgb kSkyTop{0x8E / 255.0f, 0xE3 / 255.0f, 0xEF / 255.0f};
constexpr Rgb kSkyBottom{0xE0 / 255.0f, 0xFB / 255.0f, 0xFC / 255.0f};
constexpr Rgb kRing{0x2E / 255.0f, 0xC4 / 255.0f, 0xB6 / 255.0f};
constexpr Rgb kDeadly{0x15 / 255.0f, 0x15 / 255.0f, 0x1F / 255.0f};
constexpr Rgb kBall{0xFF / 255.0f, 0x33 / 255.0f, 0x66 / 255.0f};
constexpr Rgb kPillar{0.93f, 0.96f, 0.98f};

// The tower, in units of the icon's side, y down.
constexpr float kCentreX = 0.5f;
constexpr float kRingRadiusX = 0.30f;
constexpr float kRingRadiusY = 0.085f;
constexpr float kRingThickness = 0.06f;
constexpr float kFirstRingY = 0.47f;
constexpr float kRingStep = 0.135f;
constexpr int kRings = 3;
constexpr float kPillarHalfWidth = 0.045f;
constexpr float kPillarTopY = 0.1f;
constexpr glm::vec2 kBallCentre{0.5f, 0.3f};
constexpr float kBallRadius = 0.085f;
// The deadly slice: this range of angles on the top ring, radians, 0 to the right, y down; each
// ring below is turned a little further, as the tower's rings are.
constexpr float kDeadlyFrom = 0.2f;
constexpr float kDeadlyTo = 1.0f;
constexpr float kTurnPerRing = 0.45f;

struct RingHit {
  bool top;    // on the ring's upper face, else on its side
  float angle;
};

// Where the point lies on a ring whose top face is centred at y = `centreY`, if it does.
std::optional<RingHit> HitRing(glm::vec2 p, float centreY) {
  const float dx = (p.x - kCentreX) / kRingRadiusX;
  if (std::abs(dx) > 1) return std::nullopt;
  const float halfHeight = kRingRadiusY * std::sqrt(1 - dx * dx);
  const float dy = p.y - centreY;
  if (std::abs(dy) <= halfHeight) return RingHit{true, std::atan2(dy / kRingRadiusY, dx)};
  // The side shows below the top face: the lower half of the outline swept down by the thickness.
  if (dy > 0 && dy <= halfHeight + kRingThickness) return RingHit{false, std::atan2(halfHeight / kRingRadiusY, dx)};
  return std::nullopt;
}

Rgb Shade(Rgb colour, float light) { return glm::clamp(colour * light, Rgb(0), Rgb(1)); }

Rgb RingColour(const RingHit& hit, float x, int ring) {
  const float turn = kTurnPerRing * static_cast<float>(ring);
  const bool deadly = hit.angle >= kDeadlyFrom + turn && hit.angle <= kDeadlyTo + turn;
  const Rgb base = deadly ? kDeadly : kRing;
  if (hit.top) return Shade(base, 1.12f);
  // The side darkens towards its edges, as a lit cylinder does.
  const float across = (x - kCentreX) / kRingRadiusX;
  return Shade(base, 0.62f + 0.2f * std::sqrt(std::max(0.0f, 1 - across * across)));
}

Rgb BallColour(glm::vec2 p) {
  // A sphere lit from the upper left, with a small highlight.
  const glm::vec2 d = (p - kBallCentre) / kBallRadius;
  const float z = std::sqrt(std::max(0.0f, 1 - glm::dot(d, d)));
  const float light = glm::dot(glm::vec3(d.x, -d.y, z), glm::normalize(glm::vec3(-0.45f, 0.6f, 0.66f)));
  const Rgb lit = Shade(kBall, 0.55f + 0.6f * std::max(0.0f, light));
  return glm::mix(lit, Rgb(1), std::pow(std::max(0.0f, light), 24.0f) * 0.8f);
}

// The colour at point `p` (units of the side, y down).
Rgb Paint(glm::vec2 p) {
  Rgb colour = glm::mix(kSkyTop, kSkyBottom, p.y);
  const bool inPillar = std::abs(p.x - kCentreX) <= kPillarHalfWidth && p.y >= kPillarTopY;
  if (inPillar) colour = Shade(kPillar, 0.9f + 0.1f * (1 - std::abs(p.x - kCentreX) / kPillarHalfWidth));
  // From the bottom ring up, so that upper rings cover the ones below.
  for (int ring = kRings - 1; ring >= 0; --ring) {
    const float centreY = kFirstRingY + kRingStep * static_cast<float>(ring);
    if (const auto hit = HitRing(p, centreY)) colour = RingColour(*hit, p.x, ring);
  }
  // The pillar rises out of the top ring's hole.
  if (inPillar && p.y < kFirstRingY) colour = Shade(kPillar, 0.95f);
  if (glm::distance(p, kBallCentre) <= kBallRadius) colour = BallColour(p);
  return colour;
}

std::vector<std::uint8_t> PaintIcon(int size) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
  const float step = 1.0f / (static_cast<float>(size) * kSamplesPerAxis);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgb sum(0);
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          const glm::vec2 p{(static_cast<float>(x * kSamplesPerAxis + sx) + 0.5f) * step,
                            (static_cast<float>(y * kSamplesPerAxis + sy) + 0.5f) * step};
          sum += Paint(p);
        }
      }
      const Rgb pixel = sum / static_cast<float>(kSamplesPerAxis * kSamplesPerAxis);
      std::uint8_t* out = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 3];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround(std::clamp(pixel[c], 0.0f, 1.0f) * 255.0f));
    }
  }
  return rgb;
}

}  // namespace

bool MakeWebIcons(const std::string& outDir) {
  const std::string folder = engine::Files::Combine(outDir, "icons");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "brelloq_make_assets: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  bool ok = true;
  for (const int size : kSizes) {
    const std::string path = engine::Files::Combine(folder, "icon-" + std::to_string(size) + ".png");
    const std::vector<std::uint8_t> rgb = PaintIcon(size);
    if (!stbi_write_png(path.c_str(), size, size, 3, rgb.data(), size * 3)) {
      std::fprintf(stderr, "brelloq_make_assets: cannot write %s\n", path.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace brelloq
