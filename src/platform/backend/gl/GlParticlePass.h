#pragma once

#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec4.hpp>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

class GlTextureCache;
class World;
struct GlFrameContext;

// Live particles as textured quads, one instanced draw per system: facing the camera (turned by
// each particle's rotation) or lying flat, alpha blended or additive as the system asks. Systems
// draw back to front by their object's distance; depth is tested, not written.
class GlParticlePass {
 public:
  explicit GlParticlePass(GlTextureCache& textures);
  GlParticlePass(const GlParticlePass&) = delete;
  GlParticlePass& operator=(const GlParticlePass&) = delete;
  ~GlParticlePass();

  void Draw(World& world, const GlFrameContext& frame);

 private:
  struct Quad {
    glm::vec4 centreAndSize;  // world position, side in world units
    glm::vec4 color;          // straight RGBA
    float rotationRadians = 0;
  };

  GlTextureCache& textures_;
  GlProgram program_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  GLint viewProjection_ = -1;
  GLint right_ = -1;
  GLint up_ = -1;
  GLint horizontal_ = -1;
  GLint texture_ = -1;
  std::vector<Quad> quads_;
};

}  // namespace engine
