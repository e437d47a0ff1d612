// The floor of a frame on this display: clear, one full-screen gradient quad, swap. What a frame
// costs before any game is drawn, so that render benchmarks can give their frames as a ratio to it,
// measured in the same run on the same (shared, noisy) machine.
#pragma once

#ifdef BRELLOQ_HAS_DESKTOP

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "platform/backend/gl/GlProgram.h"

namespace brelloq::bench {

class FloorFrame {
 public:
  // Needs the window's GL context current.
  FloorFrame();
  FloorFrame(const FloorFrame&) = delete;
  FloorFrame& operator=(const FloorFrame&) = delete;
  ~FloorFrame();

  // Draws one floor frame into the window's framebuffer of `size` pixels and presents it.
  void DrawAndPresent(glm::ivec2 size);

 private:
  engine::GlProgram program_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
};

}  // namespace brelloq::bench

#endif  // BRELLOQ_HAS_DESKTOP
