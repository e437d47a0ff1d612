#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A small picture made in code for particle quads: white, with the shape in the alpha channel,
// so the particle's colour tints it. RGBA, 8 bits per channel, top row first. The shared ones
// live for the whole program; the renderer may key its uploads by their address.
class ParticleTexture {
 public:
  // Alpha falls smoothly from 1 at the centre to 0 at the rim: dust, flame, bursts.
  static std::shared_ptr<const ParticleTexture> SoftBlob();
  // An opaque square with a one-pixel soft edge: confetti.
  static std::shared_ptr<const ParticleTexture> Square();

  // A size x size texture whose alpha is `alpha(u, v)`, clamped to [0, 1], with u and v the pixel
  // centre's place in [-1, 1] across and down.
  ParticleTexture(int size, const std::function<float(float u, float v)>& alpha);

  int Width() const { return size_; }
  int Height() const { return size_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  int size_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
