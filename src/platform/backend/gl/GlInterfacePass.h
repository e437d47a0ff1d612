#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/backend/gl/GlProgram.h"

namespace engine {

class GlTextureCache;
struct FontAtlas;
struct UiQuad;
struct GlFrameContext;

// The interface over the whole picture: plain, rounded and round shapes with smooth edges at any
// size, images, and text from the font atlas (mipmapped, so small text stays clean and large
// text sharp). Quads keep their list order; a draw covers each run of neighbouring quads that take
// the same texture (or none, for shapes), so a screen of labels and panels takes a few draws.
class GlInterfacePass {
 public:
  explicit GlInterfacePass(GlTextureCache& textures);
  GlInterfacePass(const GlInterfacePass&) = delete;
  GlInterfacePass& operator=(const GlInterfacePass&) = delete;
  ~GlInterfacePass();

  // Quads in canvas units over a canvas of `canvasSize` (origin bottom left, y up) that covers the
  // viewport. `atlas` is the interface font's coverage bitmap, uploaded the first time it is seen.
  void Draw(const std::vector<UiQuad>& quads, glm::vec2 canvasSize, const FontAtlas& atlas,
            const GlFrameContext& frame);

 private:
  struct QuadVertex {
    glm::vec2 position;  // canvas units
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local;  // from the shape's centre, canvas units
    glm::vec4 shape;  // half width, half height, corner radius, kind
  };

  struct Program {
    Program(std::string_view name, const std::string& defines);
    GlProgram program;
    GLint canvasSize;
  };

  static constexpr GLuint kNoTexture = 0;

  void UploadAtlas(const FontAtlas& atlas);
  GLuint TextureOf(const UiQuad& quad, const GlFrameContext& frame);
  void Append(const UiQuad& quad);
  void Flush(GLuint texture, glm::vec2 canvas, const GlFrameContext& frame);

  GlTextureCache& textures_;
  Program shapes_;
  Program images_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  GLuint atlas_ = 0;
  const FontAtlas* uploadedAtlas_ = nullptr;
  std::vector<QuadVertex> vertices_;
};

}  // namespace engine
