#include "platform/backend/gl/GlFrameSource.h"

#include <optional>
#include <utility>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlRenderbuffers.h"

namespace engine {

namespace {

// Puts back what a read changed of the renderer's bindings.
class KeptBindings {
 public:
  KeptBindings() {
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
  }
  ~KeptBindings() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw_));
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
  }
  KeptBindings(const KeptBindings&) = delete;
  KeptBindings& operator=(const KeptBindings&) = delete;

 private:
  GLint read_ = 0;
  GLint draw_ = 0;
  GLint renderbuffer_ = 0;
};

}  // namespace

// A read in two steps, neither of which waits for the device: the frame is copied on the device
// into a renderbuffer of its own (the window's buffer is drawn over by the next frame), then,
// once the fence says that copy is done, read from there. The read comes from a frame task,
// before that frame draws anything, so it waits for nothing. A software rasteriser finishes a
// frame before any read of it: reading the window's buffer at once would hold up the frame for
// all of its drawing.
class GlFrameSource::PackedRead final : public FrameRead {
 public:
  PackedRead(GlFrameSource& source, int width, int height) : source_(&source) {
    pixels_.width = width;
    pixels_.height = height;
    pixels_.channels = 4;
    pixels_.bottomUp = true;  // GL counts rows from the bottom
    const KeptBindings kept;
    copy_ = MakeRenderbuffer(GL_RGBA8, width, height);
    glGenFramebuffers(1, &copyTarget_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyTarget_);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, copy_);
    BlitColor(0, copyTarget_, width, height);
    fence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  }

  ~PackedRead() override {
    Release();
    if (source_ && source_->pending_ == this) source_->pending_ = nullptr;
  }

  std::optional<FramePixels> Take(bool wait) override {
    if (!kept_ && source_ && (wait || glClientWaitSync(fence_, 0, 0) != GL_TIMEOUT_EXPIRED)) Keep();
    return std::exchange(kept_, std::nullopt);
  }

  // The context is going: the pixels are copied out now and wait in memory for Take.
  void Detach() {
    if (!kept_) kept_ = Take(true);
    source_ = nullptr;
  }

 private:
  void Keep() {
    const KeptBindings kept;
    pixels_.bytes.resize(static_cast<std::size_t>(pixels_.width) * pixels_.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyTarget_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA bytes are the one read format every GLES driver takes.
    glReadPixels(0, 0, pixels_.width, pixels_.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.bytes.data());
    kept_ = std::move(pixels_);
    Release();
  }

  // Frees what is left on the device, while there is one.
  void Release() {
    if (!source_ || copy_ == 0) return;
    glDeleteSync(fence_);
    glDeleteFramebuffers(1, &copyTarget_);
    glDeleteRenderbuffers(1, &copy_);
    fence_ = nullptr;
    copyTarget_ = copy_ = 0;
  }

  GlFrameSource* source_;
  FramePixels pixels_;
  GLuint copy_ = 0;        // the frame's copy on the device
  GLuint copyTarget_ = 0;  // the framebuffer around it
  GLsync fence_ = nullptr;
  std::optional<FramePixels> kept_;
};

// A software rasteriser compiles the copy's code at its first use, tens of milliseconds: better
// while the game starts than in the frame of the first death.
void GlFrameSource::PrepareReads() { PackedRead warmUp(*this, 1, 1); }

GlFrameSource::~GlFrameSource() {
  if (pending_) pending_->Detach();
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
