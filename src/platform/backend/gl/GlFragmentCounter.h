#pragma once

#include <cstdint>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/DrawStats.h"

namespace engine {

// Counts the fragments each pass of a frame writes, for benchmarks on a shared machine: what a
// frame asks of the rasteriser whatever else the machine is doing. The frame is drawn into a
// target of its own whose stencil goes up by one for every fragment that passes the depth test,
// read back and cleared after each pass, then copied into the window's framebuffer. Slow: one
// read of the screen per pass.
//
// Needs a driver that reads a stencil buffer back (GL_NV_read_stencil, as Mesa's); WebGL has none.
class GlFragmentCounter {
 public:
  GlFragmentCounter() = default;
  GlFragmentCounter(const GlFragmentCounter&) = delete;
  GlFragmentCounter& operator=(const GlFragmentCounter&) = delete;
  ~GlFragmentCounter();

  static bool IsSupported();

  // Binds the counting target at this size (made anew when it changes) with every count at 0.
  void Begin(int width, int height);
  // Adds the fragments written since the last Begin or Count to `pass`.
  void Count(RenderPass pass, FragmentCounts& counts);
  // Copies the frame into the window's framebuffer, which is then bound; stops counting.
  void End();

 private:
  void Make(int width, int height);
  void Free();

  int width_ = 0;
  int height_ = 0;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depthStencil_ = 0;
  std::vector<std::uint8_t> stencil_;  // one count per pixel, 255 at most
};

}  // namespace engine
