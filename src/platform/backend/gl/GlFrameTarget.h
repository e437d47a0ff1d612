#pragma once

#include <GLES3/gl3.h>

namespace engine {

// Where a frame is drawn before it reaches the window: a multisampled colour and depth buffer
// resolved into the window's framebuffer at the end of the frame. The window's own framebuffer
// stays single-sampled, so it can be read back for screenshots (GLES and WebGL2 refuse to read a
// multisampled one). With no multisampling to be had, frames go straight to the window.
class GlFrameTarget {
 public:
  // `wantedSamples` 0 or 1: no multisampling.
  explicit GlFrameTarget(int wantedSamples);
  GlFrameTarget(const GlFrameTarget&) = delete;
  GlFrameTarget& operator=(const GlFrameTarget&) = delete;
  ~GlFrameTarget();

  // Makes the framebuffer for frames of this size ahead of the first, without waiting for the
  // driver: the GPU allocates it while the caller goes on.
  void Prepare(int width, int height);
  // Binds the framebuffer to draw this frame into, (re)making it at this size when needed. The
  // first frame at a size checks that the driver could make it, else draws straight to the window.
  void Begin(int width, int height);
  // Resolves into the window's framebuffer, which is then bound for drawing and reading.
  void Resolve();

  int samples() const { return samples_; }
  // From the next frame on, frames go straight to the window, with no multisampling.
  void DropMultisampling();
  // True on a rasteriser that runs on the CPU, where every extra sample costs frame time.
  static bool IsSoftwareRenderer();

 private:
  void Make(int width, int height);
  void CheckComplete();
  void Free();

  int samples_ = 0;
  GLenum colorFormat_ = GL_RGBA8;  // the window's own format: a resolve needs both to match
  int width_ = 0;
  int height_ = 0;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  bool checked_ = false;  // whether the driver said the framebuffer is complete
};

}  // namespace engine
