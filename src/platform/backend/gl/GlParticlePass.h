#pragma once

#include <cstdint>

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

class GlTextureCache;
struct FramePacket;

// The packet's particles as textured quads, one instanced draw per batch (a system), in the
// packet's back-to-front order: facing the camera (turned by each particle's rotation) or lying
// flat, alpha blended or additive as the system asks; depth is tested, not written.
class GlParticlePass {
 public:
  explicit GlParticlePass(GlTextureCache& textures);
  GlParticlePass(const GlParticlePass&) = delete;
  GlParticlePass& operator=(const GlParticlePass&) = delete;
  ~GlParticlePass();

  // `frame` counts frames, for the texture cache.
  void Draw(const FramePacket& packet, std::int64_t frame);
  // Waits for the program and throws if it cannot be made (GlProgram::Check).
  void CheckProgram() { program_.Check(); }

 private:
  struct Uniforms {
    static Uniforms Find(GlProgram& program);
    GLint viewProjection = -1;
    GLint right = -1;
    GLint up = -1;
    GLint horizontal = -1;
    GLint texture = -1;
    GLint tint = -1;
  };

  GlTextureCache& textures_;
  GlProgramWith<Uniforms> program_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
};

}  // namespace engine
