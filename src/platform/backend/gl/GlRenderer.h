#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlBackgroundPass.h"
#include "platform/backend/gl/GlDrawList.h"
#include "platform/backend/gl/GlFrameTarget.h"
#include "platform/backend/gl/GlInterfacePass.h"
#include "platform/backend/gl/GlMeshCache.h"
#include "platform/backend/gl/GlMeshPass.h"
#include "platform/backend/gl/GlParticlePass.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/backend/gl/GlTrailPass.h"
#include "platform/render/DrawStats.h"
#include "platform/ui/UiDrawList.h"

namespace engine {

class AdCardOverlay;
class Material;
class Mesh;
class World;
struct GlFrameContext;

// Draws a world with OpenGL ES 3.0 (WebGL2 as well: `#version 300 es` shaders, nothing beyond the
// shared subset). One frame, in order: clear to the camera's colour; opaque meshes, instanced by
// mesh and look and culled to the view; the background gradient behind them; transparent meshes and
// sprites back to front; trails; particles; the interface; the ad card; the stats panel. The
// frame ends resolved in the window's framebuffer, ready to read back or present.
//
// Needs a current GLES 3.0 context for its whole life.
class GlRenderer {
 public:
  // `wantedSamples`: multisampling asked for (4); the context may give fewer, or none.
  explicit GlRenderer(int wantedSamples);
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Draws at world.screen()'s size (the drawable's pixels).
  void Render(World& world);

  // Shown over everything while its ad shows; null for none.
  void SetAdCard(const AdCardOverlay* card) { adCard_ = card; }
  // Lines for the stats panel; empty hides it.
  void SetStatsLines(std::vector<std::string> lines) { statsLines_ = std::move(lines); }

  // What the last frame drew, the stats panel not counted.
  const DrawStats& lastFrame() const { return stats_; }
  int samples() const { return target_.samples(); }

 private:
  struct InstanceBuffer {
    InstanceBuffer() { glGenBuffers(1, &name); }
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;
    ~InstanceBuffer() { glDeleteBuffers(1, &name); }
    GLuint name = 0;
  };

  void DrawScene(World& world, GlFrameContext& frame);
  void DrawOverlays(World& world, const GlFrameContext& frame);

  InstanceBuffer instances_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlFrameTarget target_;
  GlBackgroundPass background_;
  GlMeshPass meshPass_;
  GlTrailPass trailPass_;
  GlParticlePass particlePass_;
  GlInterfacePass interfacePass_;
  GlDrawList drawList_;
  UiDrawList interface_;
  std::shared_ptr<Mesh> spriteQuad_;
  std::shared_ptr<Material> spriteMaterial_;
  const AdCardOverlay* adCard_ = nullptr;
  std::vector<std::string> statsLines_;
  DrawStats stats_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
