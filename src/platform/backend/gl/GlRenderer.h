#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>

#include "platform/backend/gl/GlBackgroundPass.h"
#include "platform/backend/gl/GlFragmentCounter.h"
#include "platform/backend/gl/GlFrameTarget.h"
#include "platform/backend/gl/GlInterfacePass.h"
#include "platform/backend/gl/GlMeshCache.h"
#include "platform/backend/gl/GlMeshPass.h"
#include "platform/backend/gl/GlParticlePass.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/backend/gl/GlTrailPass.h"
#include "platform/render/DrawStats.h"
#include "platform/render/frame/FrameBuilder.h"
#include "platform/render/frame/FramePacket.h"

namespace engine {

class AdCardOverlay;
class World;

// Draws a world with OpenGL ES 3.0 (WebGL2 as well: `#version 300 es` shaders, nothing beyond the
// shared subset). The frame's CPU work is its frame packet (FrameBuilder); this only uploads and
// draws it, in the packet's order: the backdrop (or a clear to the camera's colour), opaque runs,
// transparent runs, trails, particles, overlay runs, the interface; then the ad card and the stats
// panel. The frame ends resolved in the window's framebuffer, ready to read back or present.
//
// Needs a current GLES 3.0 context for its whole life.
class GlRenderer {
 public:
  // `wantedSamples`: multisampling asked for (4); the context may give fewer, or none. The shader
  // programs are left compiling (GlProgram): each is checked at its first use.
  explicit GlRenderer(int wantedSamples);
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;
  ~GlRenderer();

  // Waits for every shader program and throws std::runtime_error with the driver's log if one
  // cannot be made. Otherwise each is checked at its first use, the first frame's before it draws
  // (one wait for the driver, not one between draws): Render and Draw may throw it then.
  void CheckPrograms();
  // Makes what frames of `size` pixels draw into ahead of the first, so that the GPU allocates it
  // while the caller goes on (loading the first scene, building the first frame).
  void Prepare(glm::ivec2 size) { target_.Prepare(size.x, size.y); }

  // Builds the world's frame at world.screen()'s size (the drawable's pixels), with the ad card
  // and the stats panel over it, and draws it.
  void Render(World& world);
  // Draws a packet as it is: what Render does once the packet is built.
  void Draw(const FramePacket& packet);

  // Shown over everything while its ad shows; null for none.
  void SetAdCard(const AdCardOverlay* card) { adCard_ = card; }
  // Lines for the stats panel; empty hides it.
  void SetStatsLines(std::vector<std::string> lines) { statsLines_ = std::move(lines); }

  // The packet the last Render drew; its stats leave out the stats panel.
  const FramePacket& lastPacket() const { return packet_; }
  const DrawStats& lastFrame() const { return packet_.stats; }
  int samples() const { return target_.samples(); }
  // For a device too slow for it: later frames are drawn without multisampling.
  void DropMultisampling() { target_.DropMultisampling(); }

  // For benchmarks: later frames count the fragments each pass writes (lastFragments), drawn
  // without multisampling and much slower. False, and nothing changes, where the driver cannot.
  bool CountFragments();
  // The last frame's counts; all 0 unless counting.
  const FragmentCounts& lastFragments() const { return fragments_; }

 private:
  struct InstanceBuffer {
    InstanceBuffer() { glGenBuffers(1, &name); }
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;
    ~InstanceBuffer() { glDeleteBuffers(1, &name); }
    GLuint name = 0;
  };

  void AddOverlays(World& world);
  // The programs the packet draws with (see CheckPrograms).
  void CheckProgramsFor(const FramePacket& packet);
  void DrawScene(const FramePacket& packet);
  // Counting fragments: what the frame wrote since the last mark goes to `pass`.
  void Mark(RenderPass pass);

  InstanceBuffer instances_;
  GlMeshCache meshes_;
  GlTextureCache textures_;
  GlFrameTarget target_;
  GlBackgroundPass background_;
  GlMeshPass meshPass_;
  GlTrailPass trailPass_;
  GlParticlePass particlePass_;
  GlInterfacePass interfacePass_;
  FrameBuilder builder_;
  FramePacket packet_;
  const AdCardOverlay* adCard_ = nullptr;
  std::vector<std::string> statsLines_;
  std::int64_t frame_ = 0;
  std::unique_ptr<GlFragmentCounter> counter_;  // null unless counting
  FragmentCounts fragments_;
};

}  // namespace engine
