#pragma once

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

struct FrameView;

// The backdrop: a vertical gradient over the whole picture from the background material's
// "_BottomColor" at the bottom edge to its "_TopColor" at the top, times its "_Color", filling
// the screen whatever the window's shape. It stands in for clearing the colour: drawn on the far
// plane right after the opaque meshes, it fills only the pixels they left, so none is shaded
// twice (on a software rasteriser the depth test costs less than the shading it spares).
class GlBackgroundPass {
 public:
  GlBackgroundPass();
  GlBackgroundPass(const GlBackgroundPass&) = delete;
  GlBackgroundPass& operator=(const GlBackgroundPass&) = delete;
  ~GlBackgroundPass();

  // Fills every pixel still at the cleared depth; needs the depth test on, testing LEQUAL.
  void Draw(const FrameView& view);
  // Waits for the program and throws if it cannot be made (GlProgram::Check).
  void CheckProgram() { program_.Check(); }

 private:
  struct Uniforms {
    static Uniforms Find(GlProgram& program);
    GLint top = -1;
    GLint bottom = -1;
    GLint tint = -1;
  };

  GlProgramWith<Uniforms> program_;
  GLuint emptyVertexArray_ = 0;
};

}  // namespace engine
