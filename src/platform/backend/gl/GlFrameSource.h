#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/render/FrameSource.h"

namespace engine {

// The frame in the window's framebuffer after the renderer has resolved it, until the buffers are
// swapped: readable from end-of-frame tasks and right after World::Frame.
class GlFrameSource final : public FrameSource {
 public:
  // `drawableSize` gives the window's framebuffer size in pixels at the time of reading.
  explicit GlFrameSource(std::function<glm::ivec2()> drawableSize) : drawableSize_(std::move(drawableSize)) {}
  // A read still on its way is finished first: its pixels outlive the context.
  ~GlFrameSource() override;

  int Width() const override { return drawableSize_().x; }
  int Height() const override { return drawableSize_().y; }
  bool ReadRgb(int x, int y, int w, int h, std::uint8_t* dst) override;
  // Readies the first StartFrameRead, with the context current: it is slow on a software
  // rasteriser.
  void PrepareReads();
  // The device copies the frame while the game goes on; a fence tells when it is done. One read
  // at a time: starting another finishes the one before.
  std::unique_ptr<FrameRead> StartFrameRead() override;

 private:
  class PackedRead;

  std::function<glm::ivec2()> drawableSize_;
  PackedRead* pending_ = nullptr;  // owned by whoever asked for it
};

}  // namespace engine
