#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "platform/render/FrameSource.h"

namespace engine {

// How a frame's copy on the device is laid out and read back.
struct FrameCopyFormat {
  GLint internalFormat;
  GLenum format;  // of the copy's texture and of its read
  bool blueFirst;
};

// A texture the frame is copied into on the device, in a framebuffer of its own. Needs the
// context current for its whole life.
class FrameCopyTarget {
 public:
  FrameCopyTarget() = default;
  FrameCopyTarget(const FrameCopyTarget&) = delete;
  FrameCopyTarget& operator=(const FrameCopyTarget&) = delete;
  ~FrameCopyTarget();

  // (Re)makes it at this size, left bound for drawing; false if the device cannot draw into it.
  bool Make(const FrameCopyFormat& format, int width, int height);
  void Free();
  GLuint framebuffer() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
};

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
  // Readies the first StartFrameRead at the window's size: it is slow on a software rasteriser.
  void PrepareReads();
  // The device copies the frame while the game goes on; a fence tells when it is done. One read
  // at a time: starting another finishes the one before.
  std::unique_ptr<FrameRead> StartFrameRead() override;

 private:
  class PackedRead;

  // Makes the copy target, or makes it anew when the frame's size has changed since.
  void ReadyCopyTarget(int width, int height);

  std::function<glm::ivec2()> drawableSize_;
  std::optional<FrameCopyFormat> format_;  // chosen at the first read
  bool keepCopyTarget_ = false;            // from one read to the next
  FrameCopyTarget copy_;
  PackedRead* pending_ = nullptr;  // owned by whoever asked for it
};

}  // namespace engine
