/*
 * Draws the packet's interface over the finished picture, layer by layer and batch by batch, with
 * depth testing off so that later batches cover earlier ones. All vertices go into one buffer at
 * once and each batch draws its own range of it. A batch without a texture uses the shape program,
 * while images and glyphs share the sampling one. The font atlas is uploaded from Draw, and only
 * when the packet brings a different atlas object than the last one uploaded.
 */
#include "platform/backend/gl/GlInterfacePass.h"

#include <cstddef>

#include "platform/backend/gl/GlMipLevels.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/render/Texture.h"
#include "platform/render/frame/FramePacket.h"
#include "platform/ui/Font.h"

namespace engine {

namespace {

// Canvas coordinates run from 0 to uCanvasSize and map to -1..1, so x = 200 on a canvas 800 wide
// lands at -0.5. aLocal and aShape pass through for the fragment shader, which for a rounded box
// reads half the size from xy, the corner radius from z and the kind from w.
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

}  // namespace

GlInterfacePass::GlInterfacePass(GlTextureCache& textures)
    : textures_(textures),
      shapes_("interface shapes", kVertexShader, kFragmentShader),
      images_("interface images", kVertexShader, std::string("#define SAMPLED\n") + kFragmentShader) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  // The vertex array records which buffer each input reads at the moment it is pointed, so both
  // must be bound before the calls below. Draw then refills the same buffer without pointing the
  // inputs again.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr GLsizei stride = sizeof(InterfaceVertex);
  const auto point = [](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  point(0, 2, offsetof(InterfaceVertex, position));
  point(1, 2, offsetof(InterfaceVertex, uv));
  point(2, 4, offsetof(InterfaceVertex, color));
  point(3, 2, offsetof(InterfaceVertex, local));
  point(4, 4, offsetof(InterfaceVertex, shape));
  glBindVertexArray(0);
  glGenTextures(1, &atlas_);
}

GlInterfacePass::~GlInterfacePass() {
  glDeleteTextures(1, &atlas_);
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlInterfacePass::Draw(const FramePacket& packet, std::int64_t frame) {
  if (packet.interfaceLayers.empty()) return;
  if (packet.fontAtlas != nullptr && uploadedAtlas_ != packet.fontAtlas) UploadAtlas(*packet.fontAtlas);

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::vector<InterfaceVertex>& vertices = packet.interfaceVertices;
  // A new store each frame, so the driver need not wait for draws still reading the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(InterfaceVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colour blends by the source's alpha, while alpha itself gathers coverage: 0.5 drawn over 0.5
  // gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors used for alpha too it would drop to 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A sampler uniform starts at unit 0 and this class leaves uImage at that, so textures have to
  // be bound on unit 0.
  glActiveTexture(GL_TEXTURE0);

  for (const InterfaceLayer& layer : packet.interfaceLayers) {
    for (std::size_t i = layer.firstBatch; i < layer.firstBatch + layer.batchCount; ++i) {
      const InterfaceBatch& batch = packet.interfaceBatches[i];
      // Set for every batch: the value belongs to the program, and neighbouring batches may use
      // different programs or lie in layers with different canvas sizes.
      glUniform2f(ProgramFor(batch).Use().canvasSize, layer.canvasSize.x, layer.canvasSize.y);
      if (batch.source == InterfaceTexture::FontAtlas) glBindTexture(GL_TEXTURE_2D, atlas_);
      if (batch.source == InterfaceTexture::Image) glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.image, frame));
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    }
  }

  glBindVertexArray(0);
  // Depth testing and depth writes come back on, as a depth clear with writes off would change
  // nothing. Blending stays on and culling off.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

void GlInterfacePass::CheckPrograms() {
  shapes_.Check();
  images_.Check();
}

GlInterfacePass::Program& GlInterfacePass::ProgramFor(const InterfaceBatch& batch) {
  return batch.source == InterfaceTexture::None ? shapes_ : images_;
}

void GlInterfacePass::CheckProgramsFor(const FramePacket& packet) {
  // Picks programs the same way Draw does, so a packet without batches waits for neither.
  for (const InterfaceBatch& batch : packet.interfaceBatches) ProgramFor(batch).Check();
}

void GlInterfacePass::UploadAtlas(const FontAtlas& atlas) {
  static constexpr std::uint8_t kEmpty[] = {0};
  // Past the third level the padding between glyphs shrinks below a texel and neighbours would bleed.
  constexpr int kLevels = 3;
  // An atlas without pixels becomes a single texel of zero coverage, so its glyphs draw fully
  // transparent.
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

}  // namespace engine
