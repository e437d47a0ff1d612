#include "platform/backend/gl/GlInterfacePass.h"

#include <cstddef>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/backend/gl/GlMipLevels.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiQuad.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
void main() {
  vUv = vec2(aUv.x, 1.0 - aUv.y);  // (0, 0) is the picture's bottom left; rows are stored top first
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One source, two programs. Shapes are signed distances in canvas units, smoothed over one screen
// pixel (fwidth), so edges stay crisp and unjagged however the canvas is scaled. Images and glyphs
// sample their one texture. Kept apart because a software rasteriser runs both sides of a branch:
// in one program every pixel of a panel would pay for two texture reads.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
out vec4 fragColor;
#ifdef SAMPLED
uniform sampler2D uImage;
void main() {
  vec4 texel = texture(uImage, vUv);
  // A glyph's atlas (kind 4) holds coverage in its one channel; an image multiplies the whole colour.
  bool glyph = int(vShape.w + 0.5) == 4;
  fragColor = vColor * (glyph ? vec4(1.0, 1.0, 1.0, texel.r) : texel);
}
#else
float Smooth(float distance) {
  return clamp(0.5 - distance / max(fwidth(distance), 1e-4), 0.0, 1.0);
}
void main() {
  int kind = int(vShape.w + 0.5);
  vec4 color = vColor;
  if (kind == 1) {
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    color.a *= Smooth(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z);
  } else if (kind == 2) {
    vec2 q = vLocal / max(vShape.xy, vec2(1e-4));
    color.a *= Smooth((length(q) - 1.0) * min(vShape.x, vShape.y));
  }
  fragColor = color;
}
#endif
)";

float KindNumber(UiQuadKind kind) {
  switch (kind) {
    case UiQuadKind::Plain:
      return 0;
    case UiQuadKind::RoundedRect:
      return 1;
    case UiQuadKind::Circle:
      return 2;
    case UiQuadKind::Texture:
      return 3;
    case UiQuadKind::Glyph:
      return 4;
  }
  return 0;
}

}  // namespace

GlInterfacePass::Program::Program(std::string_view name, const std::string& defines)
    : program(name, kVertexShader, defines + kFragmentShader), canvasSize(program.Uniform("uCanvasSize")) {}

GlInterfacePass::GlInterfacePass(GlTextureCache& textures)
    : textures_(textures), shapes_("interface shapes", ""), images_("interface images", "#define SAMPLED\n") {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr GLsizei stride = sizeof(QuadVertex);
  const auto point = [](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  point(0, 2, offsetof(QuadVertex, position));
  point(1, 2, offsetof(QuadVertex, uv));
  point(2, 4, offsetof(QuadVertex, color));
  point(3, 2, offsetof(QuadVertex, local));
  point(4, 4, offsetof(QuadVertex, shape));
  glBindVertexArray(0);
  glGenTextures(1, &atlas_);
}

GlInterfacePass::~GlInterfacePass() {
  glDeleteTextures(1, &atlas_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlInterfacePass::Draw(const std::vector<UiQuad>& quads, glm::vec2 canvas, const FontAtlas& atlas,
                           const GlFrameContext& frame) {
  if (quads.empty() || canvas.x <= 0 || canvas.y <= 0) return;
  if (uploadedAtlas_ != &atlas) UploadAtlas(atlas);

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);

  vertices_.clear();
  GLuint batchTexture = kNoTexture;
  for (const UiQuad& quad : quads) {
    const GLuint texture = TextureOf(quad, frame);
    if (texture != batchTexture) Flush(batchTexture, canvas, frame);
    batchTexture = texture;
    Append(quad);
  }
  Flush(batchTexture, canvas, frame);

  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

GLuint GlInterfacePass::TextureOf(const UiQuad& quad, const GlFrameContext& frame) {
  if (quad.kind == UiQuadKind::Glyph) return atlas_;
  if (quad.kind == UiQuadKind::Texture && quad.texture != nullptr) return textures_.Get(quad.texture, frame.frame);
  return kNoTexture;  // a shape, or an image without a picture: its plain colour
}

void GlInterfacePass::UploadAtlas(const FontAtlas& atlas) {
  static constexpr std::uint8_t kEmpty[] = {0};
  // Past the third level the padding between glyphs shrinks below a texel and neighbours would bleed.
  constexpr int kLevels = 3;
  const bool empty = atlas.width <= 0 || atlas.height <= 0;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  const PixelView image = empty ? PixelView{1, 1, 1, kEmpty} : PixelView{atlas.width, atlas.height, 1, atlas.pixels};
  UploadMipLevels(image, GL_R8, GL_RED, kLevels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  uploadedAtlas_ = &atlas;
}

void GlInterfacePass::Append(const UiQuad& quad) {
  const UiRect& rect = quad.rect;
  const UiRect& visible = quad.visible;
  const glm::vec2 size = rect.size();
  if (size.x <= 0 || size.y <= 0 || visible.max.x <= visible.min.x || visible.max.y <= visible.min.y) return;
  const glm::vec2 centre = rect.center();
  const glm::vec4 color = quad.color.ToVec4();
  const glm::vec4 shape(size * 0.5f, quad.cornerRadius, KindNumber(quad.kind));
  const auto corner = [&](glm::vec2 point) {
    const glm::vec2 f = (point - rect.min) / size;
    const glm::vec2 uv = quad.uvAtMin + f * (quad.uvAtMax - quad.uvAtMin);
    return QuadVertex{point, uv, color, point - centre, shape};
  };
  const QuadVertex lowLeft = corner(visible.min);
  const QuadVertex lowRight = corner({visible.max.x, visible.min.y});
  const QuadVertex highLeft = corner({visible.min.x, visible.max.y});
  const QuadVertex highRight = corner(visible.max);
  vertices_.insert(vertices_.end(), {lowLeft, lowRight, highRight, lowLeft, highRight, highLeft});
}

void GlInterfacePass::Flush(GLuint texture, glm::vec2 canvas, const GlFrameContext& frame) {
  if (vertices_.empty()) return;
  const Program& program = texture == kNoTexture ? shapes_ : images_;
  program.program.Use();
  glUniform2f(program.canvasSize, canvas.x, canvas.y);
  if (texture != kNoTexture) glBindTexture(GL_TEXTURE_2D, texture);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  if (frame.stats != nullptr) frame.stats->Count(static_cast<std::int64_t>(vertices_.size() / 3));
  vertices_.clear();
}

}  // namespace engine
