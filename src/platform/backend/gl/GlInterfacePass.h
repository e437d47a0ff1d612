#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

class GlTextureCache;
struct FontAtlas;
struct FramePacket;
struct InterfaceBatch;

// The packet's interface layers over the whole picture, one draw per batch: plain, rounded and
// round shapes with smooth edges at any size, images, and text from the font atlas (mipmapped, so
// small text stays clean and large text sharp).
class GlInterfacePass {
 public:
  explicit GlInterfacePass(GlTextureCache& textures);
  GlInterfacePass(const GlInterfacePass&) = delete;
  GlInterfacePass& operator=(const GlInterfacePass&) = delete;
  ~GlInterfacePass();

  // The font atlas is uploaded the first time it is seen. `frame` counts frames, for the caches.
  void Draw(const FramePacket& packet, std::int64_t frame);
  // Waits for the programs and throws if one cannot be made (GlProgram::Check): both, or those
  // the packet's interface draws with.
  void CheckPrograms();
  void CheckProgramsFor(const FramePacket& packet);

 private:
  struct Uniforms {
    static Uniforms Find(GlProgram& program) { return {program.Uniform("uCanvasSize")}; }
    GLint canvasSize = -1;
  };
  using Program = GlProgramWith<Uniforms>;

  Program& ProgramFor(const InterfaceBatch& batch);
  void UploadAtlas(const FontAtlas& atlas);

  GlTextureCache& textures_;
  Program shapes_;
  Program images_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  GLuint atlas_ = 0;
  const FontAtlas* uploadedAtlas_ = nullptr;
};

}  // namespace engine
