/*
 * Decides for each frame whether drawing goes to an offscreen multisampled framebuffer or straight
 * to framebuffer 0. The choice lives in samples_, where 0 means the window; once it has fallen to
 * 0 nothing raises it again. Begin readies and binds the target, the caller draws, and Resolve
 * copies the colour to the window. Prepare may run earlier at the same size, which leaves Begin
 * just the completeness check to do.
 */
#include "platform/backend/gl/GlFrameTarget.h"

#include <algorithm>
#include <string_view>

#include "platform/backend/gl/GlRenderbuffers.h"

namespace engine {

// GL_MAX_SAMPLES caps the request, so 8 wanted on a device that allows 4 gives 4. A result of 1
// becomes 0, which leaves samples_ either 0 or at least 2.
GlFrameTarget::GlFrameTarget(int wantedSamples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  samples_ = std::min(wantedSamples, static_cast<int>(most));
  if (samples_ < 2) samples_ = 0;
  colorFormat_ = WindowHasAlpha() ? GL_RGBA8 : GL_RGB8;
}

GlFrameTarget::~GlFrameTarget() { Free(); }

bool GlFrameTarget::IsSoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (name == nullptr) return false;
  const std::string_view renderer(name);
  for (const std::string_view software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
    if (renderer.find(software) != std::string_view::npos) return true;
  }
  return false;
}

void GlFrameTarget::Prepare(int width, int height) {
  if (samples_ > 0 && (width != width_ || height != height_ || framebuffer_ == 0)) Make(width, height);
}

void GlFrameTarget::Begin(int width, int height) {
  Prepare(width, height);
  // This has to follow Prepare, since a remake clears checked_. A failed check sets samples_ to 0,
  // which the next line reads to bind the window for this same frame.
  if (samples_ > 0 && !checked_) CheckComplete();
  glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? framebuffer_ : 0);
  glViewport(0, 0, width, height);
}

void GlFrameTarget::Resolve() {
  if (samples_ > 0) {
    BlitColor(framebuffer_, 0, width_, height_);
    // Depth is not needed past this point; telling the driver saves a write-back on tilers.
    const GLenum discard[] = {GL_DEPTH_ATTACHMENT};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, discard);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFrameTarget::Make(int width, int height) {
  Free();
  width_ = width;
  height_ = height;
  color_ = MakeRenderbuffer(colorFormat_, width, height, samples_);
  depth_ = MakeRenderbuffer(GL_DEPTH_COMPONENT24, width, height, samples_);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  checked_ = false;
}

void GlFrameTarget::CheckComplete() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) {
    // The driver cannot multisample at this size: draw straight to the window instead.
    Free();
    samples_ = 0;
  }
  checked_ = true;
}

void GlFrameTarget::DropMultisampling() {
  Free();
  samples_ = 0;
}

void GlFrameTarget::Free() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Free do nothing, and framebuffer_ at 0 makes Prepare build again.
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

}  // namespace engine
