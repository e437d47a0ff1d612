#pragma once

#include <cstdint>

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

class GlTextureCache;
struct FramePacket;

// The packet's trail strips, one draw each, blended as the trail's material says (alpha by
// default); depth is tested, not written. Strips with no texture draw with a program that reads
// none.
class GlTrailPass {
 public:
  explicit GlTrailPass(GlTextureCache& textures);
  GlTrailPass(const GlTrailPass&) = delete;
  GlTrailPass& operator=(const GlTrailPass&) = delete;
  ~GlTrailPass();

  // `frame` counts frames, for the texture cache.
  void Draw(const FramePacket& packet, std::int64_t frame);
  // Waits for the programs and throws if one cannot be made (GlProgram::Check).
  void CheckProgram() {
    plain_.Check();
    textured_.Check();
  }

 private:
  struct Uniforms {
    static Uniforms Find(GlProgram& program);
    GLint viewProjection = -1;
    GLint color = -1;
    GLint tint = -1;
    GLint texture = -1;
  };

  GlTextureCache& textures_;
  GlProgramWith<Uniforms> plain_;
  GlProgramWith<Uniforms> textured_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
};

}  // namespace engine
