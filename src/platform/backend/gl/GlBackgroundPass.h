#pragma once

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

class Material;
struct GlFrameContext;

// The backdrop: a vertical gradient over the whole picture from the background material's
// "_BottomColor" at the bottom edge to its "_TopColor" at the top, times its "_Color", filling
// the screen whatever the window's shape. It lies at the far end of the depth range and is drawn
// after the opaque meshes, so only the pixels they leave uncovered pay for it.
class GlBackgroundPass {
 public:
  GlBackgroundPass();
  GlBackgroundPass(const GlBackgroundPass&) = delete;
  GlBackgroundPass& operator=(const GlBackgroundPass&) = delete;
  ~GlBackgroundPass();

  void Draw(const Material& material, const GlFrameContext& frame);

 private:
  GlProgram program_;
  GLuint emptyVertexArray_ = 0;
  GLint top_ = -1;
  GLint bottom_ = -1;
};

}  // namespace engine
