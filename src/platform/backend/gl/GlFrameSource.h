#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/FrameSource.h"

namespace engine {

// The frame in the window's framebuffer after the renderer has resolved it, until the buffers are
// swapped: readable from end-of-frame tasks and right after World::Frame.
class GlFrameSource final : public FrameSource {
 public:
  // `drawableSize` gives the window's framebuffer size in pixels at the time of reading.
  explicit GlFrameSource(std::function<glm::ivec2()> drawableSize) : drawableSize_(std::move(drawableSize)) {}

  int Width() const override { return drawableSize_().x; }
  int Height() const override { return drawableSize_().y; }
  bool ReadRgb(int x, int y, int w, int h, std::uint8_t* dst) override;

 private:
  std::function<glm::ivec2()> drawableSize_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace engine
