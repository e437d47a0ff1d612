#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The passes of a frame, in drawing order.
enum class RenderPass { Backdrop, Opaque, Transparent, Trails, Particles, Overlay, Interface };
constexpr std::size_t kRenderPassCount = 7;

// What one frame costs the GPU: its draw calls and triangles, in all and per pass.
struct DrawStats {
  int drawCalls = 0;
  std::int64_t triangles = 0;
  std::array<int, kRenderPassCount> passDrawCalls{};

  void Count(RenderPass pass, std::int64_t trianglesDrawn) {
    ++drawCalls;
    ++passDrawCalls[static_cast<std::size_t>(pass)];
    triangles += trianglesDrawn;
  }
  int DrawCallsOf(RenderPass pass) const { return passDrawCalls[static_cast<std::size_t>(pass)]; }
};

// The fragments each pass of a frame wrote (those that passed the depth test), counted by a
// backend when a benchmark asks: overdraw, which does not depend on how busy the machine is.
struct FragmentCounts {
  std::array<std::int64_t, kRenderPassCount> perPass{};

  std::int64_t Of(RenderPass pass) const { return perPass[static_cast<std::size_t>(pass)]; }
};

}  // namespace engine
