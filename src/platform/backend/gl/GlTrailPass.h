#pragma once

#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

class GlTextureCache;
class TrailRenderer;
class World;
struct GlFrameContext;

// Trails as camera-facing strips through their recorded points, widths and colours by each
// point's age, one draw per trail, blended as the trail's material says (alpha by default).
class GlTrailPass {
 public:
  explicit GlTrailPass(GlTextureCache& textures);
  GlTrailPass(const GlTrailPass&) = delete;
  GlTrailPass& operator=(const GlTrailPass&) = delete;
  ~GlTrailPass();

  void Draw(World& world, const GlFrameContext& frame);

 private:
  struct StripVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  // Fills strip_ with two vertices per point; false when the trail has fewer than two points.
  bool BuildStrip(const TrailRenderer& trail, const GlFrameContext& frame);

  GlTextureCache& textures_;
  GlProgram program_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  GLint viewProjection_ = -1;
  GLint color_ = -1;
  GLint texture_ = -1;
  std::vector<StripVertex> strip_;
};

}  // namespace engine
