/*
 * Draws the trail strips of a frame packet from one vertex buffer that is refilled each frame. The
 * constructor records the vertex layout once; Draw uploads all the vertices, then walks the strips
 * in packet order, picking the plain or textured program, the tint and the blending for each.
 * Order matters because blended strips do not write depth, so nothing sorts them here.
 */
#include "platform/backend/gl/GlTrailPass.h"

#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/GlScreenTint.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/render/frame/FramePacket.h"

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Built twice, with and without TEXTURED. The screen tint changes only rgb: a black tint of amount
// 0.25 leaves 0.75 of the colour, while alpha stays as the blending weight.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec4 uTint;  // the screen's dim: colour, amount
out vec4 fragColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
void main() {
  vec4 color = uColor * vColor;
#ifdef TEXTURED
  color *= texture(uTexture, vUv);
#endif
  fragColor = vec4(mix(color.rgb, uTint.rgb, uTint.a), color.a);
}
)";

}  // namespace

GlTrailPass::Uniforms GlTrailPass::Uniforms::Find(GlProgram& program) {
  // The values fill the struct in the order its fields are declared; all are GLint, so a swapped
  // pair would still compile. The plain shader declares no uTexture, which is why Draw tests that
  // location.
  return {program.Uniform("uViewProjection"), program.Uniform("uColor"), program.Uniform("uTint"),
          program.Uniform("uTexture")};
}

GlTrailPass::GlTrailPass(GlTextureCache& textures)
    : textures_(textures),
      plain_("trail", kVertexShader, kFragmentShader),
      textured_("textured trail", kVertexShader, std::string("#define TEXTURED\n") + kFragmentShader) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr GLsizei stride = sizeof(TrailVertex);
  glEnableVertexAttribArray(0);
  // Each pointer call stores the currently bound buffer in the vertex array, so Draw can replace
  // the buffer's contents without describing the layout again. The attribute numbers must match
  // the layout locations in the vertex shader.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(TrailVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TrailVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(TrailVertex, color)));
  glBindVertexArray(0);
}

GlTrailPass::~GlTrailPass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlTrailPass::Draw(const FramePacket& packet, std::int64_t frame) {
  if (packet.trails.empty()) return;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::vector<TrailVertex>& vertices = packet.trailVertices;
  // Giving the buffer a whole new store lets the driver avoid waiting for draws that still read
  // the old one. Each strip's first and count index into this shared array.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(TrailVertex)), vertices.data(),
               GL_STREAM_DRAW);
  // A strip can turn either face to the camera, and culling would drop one of them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  const GlProgramWith<Uniforms>* current = nullptr;
  const Uniforms* uniforms = nullptr;
  for (const TrailStrip& strip : packet.trails) {
    const bool textured = strip.texture != nullptr;
    auto& program = textured ? textured_ : plain_;
    // Uniform values stay with their program, so the matrix and sampler are set only on a switch:
    // strips plain, plain, textured set the matrix twice.
    if (current != &program) {
      current = &program;
      uniforms = &program.Use();
      glUniformMatrix4fv(uniforms->viewProjection, 1, GL_FALSE, glm::value_ptr(packet.view.viewProjection));
      if (uniforms->texture >= 0) glUniform1i(uniforms->texture, 0);
    }
    glUniform4f(uniforms->color, strip.tint.r, strip.tint.g, strip.tint.b, strip.tint.a);
    // Get returns a name without binding it when the copy is up to date, so the bind is needed
    // here.
    if (textured) glBindTexture(GL_TEXTURE_2D, textures_.Get(strip.texture, frame));
    SetTint(uniforms->tint, packet.view.tint, strip.additive);
    if (strip.additive) {
      // Adds the colour weighted by its alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      // Alpha gets its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
      // 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(strip.first), static_cast<GLsizei>(strip.count));
  }
  glBindVertexArray(0);
  // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
