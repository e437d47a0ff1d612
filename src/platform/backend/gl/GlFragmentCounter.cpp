/*
 * Counts fragments per pass by letting the stencil buffer of an offscreen target add them up.
 * Begin comes first, since it binds the target and sets the stencil state; after each pass Count
 * sums the stencil and clears it for the next; End copies the picture to the window. A pass that
 * changes the stencil state in between would spoil the counts.
 */
#include "platform/backend/gl/GlFragmentCounter.h"

#include <numeric>

#include "platform/backend/gl/GlExtensions.h"
#include "platform/backend/gl/GlRenderbuffers.h"

namespace engine {

namespace {

constexpr GLenum kStencilIndex = 0x1901;  // GL_STENCIL_INDEX_OES: what GL_NV_read_stencil reads

}  // namespace

GlFragmentCounter::~GlFragmentCounter() { Free(); }

bool GlFragmentCounter::IsSupported() { return HasGlExtension("GL_NV_read_stencil"); }

void GlFragmentCounter::Begin(int width, int height) {
  if (width != width_ || height != height_ || framebuffer_ == 0) Make(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width, height);
  glStencilMask(0xff);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 0, 0xff);
  // Fragments that fail the depth test keep the old value. GL_INCR stops at 255, so a pixel
  // covered 300 times in one pass counts as 255.
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);  // with the depth test off, every fragment passes
}

void GlFragmentCounter::Count(RenderPass pass, FragmentCounts& counts) {
  stencil_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  // Rows must be packed without padding to fit the buffer: at width 1001, the default alignment of
  // 4 would take 1004 bytes a row and overrun it.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, kStencilIndex, GL_UNSIGNED_BYTE, stencil_.data());
  counts.perPass[static_cast<std::size_t>(pass)] += std::accumulate(stencil_.begin(), stencil_.end(), std::int64_t{0});
  glClear(GL_STENCIL_BUFFER_BIT);
}

void GlFragmentCounter::End() {
  glDisable(GL_STENCIL_TEST);
  BlitColor(framebuffer_, 0, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlFragmentCounter::Make(int width, int height) {
  // Free also zeroes the size, so the new one is stored after it.
  Free();
  width_ = width;
  height_ = height;
  color_ = MakeRenderbuffer(GL_RGBA8, width, height);
  depthStencil_ = MakeRenderbuffer(GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
}

void GlFragmentCounter::Free() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  if (depthStencil_ != 0) glDeleteRenderbuffers(1, &depthStencil_);
  // Zeroed names let Free run again without deleting twice, and make Begin build a new target.
  framebuffer_ = color_ = depthStencil_ = 0;
  width_ = height_ = 0;
}

}  // namespace engine
