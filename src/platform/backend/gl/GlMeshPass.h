#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlProgram.h"
#include "platform/render/frame/FramePacket.h"

namespace engine {

class GlMeshCache;
class GlTextureCache;
class Shader;

// Draws a frame packet's mesh runs, one instanced draw per run: the self-illuminated diffuse look for
// lit materials (sun + emission + a soft sky/ground ambient, scaled so a fully lit face shows the
// material's own colour and colours stay saturated, with a gentle highlight and rim), unlit colour
// for the rest, both fading into the backdrop with distance when the world has fog. Transparent
// runs test depth without writing it; sprites are pulled towards the camera in depth so decals
// lying on a ring's top never flicker against it.
class GlMeshPass {
 public:
  GlMeshPass(GlMeshCache& meshes, GlTextureCache& textures, GLuint instanceBuffer);

  // Waits for the programs and throws if one cannot be made (GlProgram::Check): all of them, or
  // those the packet's runs draw with.
  void CheckPrograms();
  void CheckProgramsFor(const FramePacket& packet);
  // Sends every item's instance data to the GPU: once a frame, before the runs are drawn.
  void Upload(const FramePacket& packet);
  // `runs` is the packet's opaque or transparent list; `frame` counts frames, for the caches.
  void Draw(const FramePacket& packet, const std::vector<MeshRun>& runs, std::int64_t frame);

 private:
  struct Uniforms {
    static Uniforms Find(GlProgram& program);
    GLint viewProjection = -1;
    GLint color = -1;
    GLint mainTexture = -1;
    GLint emission = -1;
    GLint sunDirection = -1;
    GLint sunColor = -1;
    GLint ambient = -1;
    GLint cameraPosition = -1;
    GLint fog = -1;
    GLint fogTop = -1;
    GLint fogBottom = -1;
    GLint tint = -1;
  };

  // One program per shading (lit or not) and per whether the material has a texture.
  using Variant = GlProgramWith<Uniforms>;

  static std::unique_ptr<Variant> MakeVariant(bool lit, bool textured);
  Variant& VariantFor(const DrawLook& look);
  void DrawRun(const FramePacket& packet, const MeshRun& run, std::int64_t frame);
  void UseProgramFor(const DrawLook& look, const FrameView& view);
  static void ApplyState(const DrawLook& look);

  GlMeshCache& meshes_;
  GlTextureCache& textures_;
  GLuint instanceBuffer_;
  std::array<std::unique_ptr<Variant>, 4> variants_;  // unlit, unlit textured, lit, lit textured
  std::vector<DrawInstance> instances_;               // this frame's, in the packet's order
  const Variant* current_ = nullptr;
  const Uniforms* currentUniforms_ = nullptr;
};

}  // namespace engine
