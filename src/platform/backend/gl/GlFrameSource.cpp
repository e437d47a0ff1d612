#include "platform/backend/gl/GlFrameSource.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlExtensions.h"
#include "platform/backend/gl/GlFrameTarget.h"
#include "platform/backend/gl/GlRenderbuffers.h"

namespace engine {

namespace {

// Puts back what a read changed of the renderer's bindings.
class KeptBindings {
 public:
  KeptBindings() {
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
  }
  ~KeptBindings() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
  }
  KeptBindings(const KeptBindings&) = delete;
  KeptBindings& operator=(const KeptBindings&) = delete;

 private:
  GLint read_ = 0;
  GLint draw_ = 0;
  GLint texture_ = 0;
};

constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT

// RGBA, which every GLES device draws into and reads; BGRA where the window keeps an alpha
// channel and the device offers that layout: Mesa keeps such a window as BGRA, and a copy
// between buffers of one layout is a plain memory copy for its software rasteriser (under 1 ms at
// 1080 x 1920), where any other is a textured quad drawn across the window (about 8 ms).
FrameCopyFormat ChooseCopyFormat() {
  constexpr FrameCopyFormat kRgba{GL_RGBA8, GL_RGBA, false};
  constexpr FrameCopyFormat kWindowsBgra{kBgra, kBgra, true};
  const KeptBindings kept;
  if (!WindowHasAlpha() || !HasGlExtension("GL_EXT_texture_format_BGRA8888") ||
      !HasGlExtension("GL_EXT_read_format_bgra")) {
    return kRgba;
  }
  FrameCopyTarget probe;
  return probe.Make(kWindowsBgra, 1, 1) ? kWindowsBgra : kRgba;
}

}  // namespace

FrameCopyTarget::~FrameCopyTarget() { Free(); }

bool FrameCopyTarget::Make(const FrameCopyFormat& format, int width, int height) {
  Free();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, format.internalFormat, width, height, 0, format.format, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  width_ = width;
  height_ = height;
  return glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void FrameCopyTarget::Free() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  texture_ = framebuffer_ = 0;
  width_ = height_ = 0;
}

// A read in two steps, neither of which waits for the device: the frame is copied on the device
// into the source's copy target (the window's buffer is drawn over by the next frame), then,
// once the fence says that copy is done, read from there, an eighth of its rows in each of the
// next frames: reading a phone's 8 MB in one frame cost that frame half as much again (the new
// memory's pages, its zeroing, the copy). The reads come from a frame task, before that frame
// draws anything, so they wait for nothing. A software rasteriser finishes a frame before any
// read of it: reading the window's buffer at once would hold up the frame for all of its drawing.
class GlFrameSource::PackedRead final : public FrameRead {
 public:
  PackedRead(GlFrameSource& source, int width, int height) : source_(&source) {
    pixels_.width = width;
    pixels_.height = height;
    pixels_.channels = 4;
    const KeptBindings kept;
    source.ReadyCopyTarget(width, height);
    pixels_.blueFirst = source.format_->blueFirst;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, source.copy_.framebuffer());
    // Turned over, so that the copy's first row is the frame's top row: that is how Mesa keeps a
    // window's rows in memory, so for its software rasteriser the bytes copy as they lie.
    glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }

  ~PackedRead() override {
    Release();
    if (source_ && source_->pending_ == this) source_->pending_ = nullptr;
  }

  std::optional<FramePixels> Take(bool wait) override {
    if (!kept_ && source_ && (wait || glClientWaitSync(fence_, 0, 0) != GL_TIMEOUT_EXPIRED)) {
      ReadRows(wait ? pixels_.height : (pixels_.height + kTakesPerRead - 1) / kTakesPerRead);
    }
    return std::exchange(kept_, std::nullopt);
  }

  // The context is going: the pixels are copied out now and wait in memory for Take.
  void Detach() {
    if (!kept_) kept_ = Take(true);
    source_ = nullptr;
  }

 private:
  static constexpr int kTakesPerRead = 8;

  std::size_t RowBytes() const { return static_cast<std::size_t>(pixels_.width) * 4; }

  // Reads the next `rows` rows of the copy, or what is left of them; the pixels are kept once all
  // are read. The copy's first row is the frame's top row, so the bands come in the bytes' order.
  void ReadRows(int rows) {
    const KeptBindings kept;
    // Memory only for a read that is taken, never for the warm-up's: once a mapped block of 8 MB
    // is freed, glibc serves blocks that size from its heap, which keeps them when they are freed,
    // and a death's screenshot would stay resident for the rest of the run.
    if (rowsRead_ == 0) pixels_.bytes.reserve(RowBytes() * static_cast<std::size_t>(pixels_.height));
    const int count = std::min(rows, pixels_.height - rowsRead_);
    const std::size_t offset = RowBytes() * static_cast<std::size_t>(rowsRead_);
    pixels_.bytes.resize(offset + RowBytes() * static_cast<std::size_t>(count));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source_->copy_.framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, rowsRead_, pixels_.width, count, source_->format_->format, GL_UNSIGNED_BYTE,
                 pixels_.bytes.data() + offset);
    rowsRead_ += count;
    if (rowsRead_ < pixels_.height) return;
    kept_ = std::move(pixels_);
    Release();
  }

  // Frees the fence, and the copy's texture unless the source keeps it, while the context is there.
  void Release() {
    if (!source_ || fence_ == nullptr) return;
    glDeleteSync(fence_);
    fence_ = nullptr;
    if (!source_->keepCopyTarget_) source_->copy_.Free();
  }

  GlFrameSource* source_;
  FramePixels pixels_;
  GLsync fence_ = nullptr;
  int rowsRead_ = 0;
  std::optional<FramePixels> kept_;
};

GlFrameSource::~GlFrameSource() {
  if (pending_) pending_->Detach();
}

// Copies the window once: a software rasteriser compiles the code of a copy that is not a plain
// memory copy at its first use, tens of milliseconds, and keeps the copy target this makes at the
// window's size. Both are better done while the game starts than in the frame of the first death.
void GlFrameSource::PrepareReads() { PackedRead warmUp(*this, Width(), Height()); }

// Chosen at the first read, when the context is surely current. A software rasteriser keeps the
// copy's texture from one read to the next: it clears a new one, some 6 ms at 1080 x 1920, too
// much for the frame of a death. A GPU makes one in no time, and its memory goes back at once.
void GlFrameSource::ReadyCopyTarget(int width, int height) {
  if (!format_) {
    format_ = ChooseCopyFormat();
    keepCopyTarget_ = GlFrameTarget::IsSoftwareRenderer();
  }
  if (copy_.width() == width && copy_.height() == height) return;
  copy_.Make(*format_, width, height);
}

std::unique_ptr<FrameRead> GlFrameSource::StartFrameRead() {
  if (pending_) pending_->Detach();
  auto read = std::make_unique<PackedRead>(*this, Width(), Height());
  pending_ = read.get();
  return read;
}

bool GlFrameSource::ReadRgb(int x, int y, int w, int h, std::uint8_t* dst) {
  if (!Contains(x, y, w, h)) return false;
  if (w == 0 || h == 0) return true;
  // GL counts rows from the bottom; RGBA bytes are the one read format every GLES driver takes.
  const int glY = Height() - y - h;
  // Freed after the read: a screenshot's 8 MB do not stay for the rest of the run.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, glY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  const auto width = static_cast<std::size_t>(w);
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* from = rgba.data() + static_cast<std::size_t>(h - 1 - row) * width * 4;
    std::uint8_t* to = dst + static_cast<std::size_t>(row) * width * 3;
    for (std::size_t column = 0; column < width; ++column) {
      to[column * 3 + 0] = from[column * 4 + 0];
      to[column * 3 + 1] = from[column * 4 + 1];
      to[column * 3 + 2] = from[column * 4 + 2];
    }
  }
  return true;
}

}  // namespace engine
