#pragma once

#include <array>
#include <cstdint>

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

class GlTextureCache;
struct FramePacket;

// The packet's particles as quads, one instanced draw per batch (a system), in the packet's
// back-to-front order: facing the camera (turned by each particle's rotation) or lying flat, alpha
// blended or additive as the system asks; depth is tested, not written. A program per kind of
// sprite: the engine's soft blob and square are worked out per pixel, other pictures read.
class GlParticlePass {
 public:
  explicit GlParticlePass(GlTextureCache& textures);
  GlParticlePass(const GlParticlePass&) = delete;
  GlParticlePass& operator=(const GlParticlePass&) = delete;
  ~GlParticlePass();

  // `frame` counts frames, for the texture cache.
  void Draw(const FramePacket& packet, std::int64_t frame);
  // Waits for the programs and throws if one cannot be made (GlProgram::Check).
  void CheckProgram() {
    for (auto& program : programs_) program.Check();
  }

 private:
  struct Uniforms {
    static Uniforms Find(GlProgram& program);
    GLint viewProjection = -1;
    GLint right = -1;
    GLint up = -1;
    GLint horizontal = -1;
    GLint texture = -1;
    GLint texels = -1;
    GLint tint = -1;
  };

  GlTextureCache& textures_;
  std::array<GlProgramWith<Uniforms>, 3> programs_;  // by ParticleSprite
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
};

}  // namespace engine
