#include "platform/backend/gl/GlParticlePass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/GlScreenTint.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/render/frame/FramePacket.h"

namespace engine {

namespace {

// A four-corner strip per particle, the corners made from the vertex number.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 aCentreAndSize;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aRotation;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform bool uHorizontal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
  float c = cos(aRotation);
  float s = sin(aRotation);
  vec2 turned = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y) * aCentreAndSize.w;
  vec3 offset = uHorizontal ? vec3(turned.x, 0.0, -turned.y) : uRight * turned.x + uUp * turned.y;
  vUv = vec2(corner.x + 0.5, 0.5 - corner.y);
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aCentreAndSize.xyz + offset, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;  // the screen's dim: colour, amount
out vec4 fragColor;
void main() {
  vec4 color = vColor * texture(uTexture, vUv);
  fragColor = vec4(mix(color.rgb, uTint.rgb, uTint.a), color.a);
}
)";

}  // namespace

GlParticlePass::Uniforms GlParticlePass::Uniforms::Find(GlProgram& program) {
  return {program.Uniform("uViewProjection"), program.Uniform("uRight"),   program.Uniform("uUp"),
          program.Uniform("uHorizontal"),     program.Uniform("uTexture"), program.Uniform("uTint")};
}

GlParticlePass::GlParticlePass(GlTextureCache& textures)
    : textures_(textures), program_("particles", kVertexShader, kFragmentShader) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  for (GLuint location = 0; location < 3; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
}

GlParticlePass::~GlParticlePass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlParticlePass::Draw(const FramePacket& packet, std::int64_t frame) {
  if (packet.particleBatches.empty()) return;
  const FrameView& view = packet.view;
  const Uniforms& uniforms = program_.Use();
  glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(uniforms.right, 1, glm::value_ptr(view.cameraRight));
  glUniform3fv(uniforms.up, 1, glm::value_ptr(view.cameraUp));
  glUniform1i(uniforms.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::vector<ParticleQuad>& quads = packet.particles;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleQuad)), quads.data(),
               GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);

  constexpr GLsizei stride = sizeof(ParticleQuad);
  for (const ParticleBatch& batch : packet.particleBatches) {
    const std::size_t base = batch.first * sizeof(ParticleQuad);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleQuad, centreAndSize)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleQuad, color)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleQuad, rotationRadians)));
    if (batch.blend == ParticleBlend::Additive) {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    SetTint(uniforms.tint, view.tint, batch.blend == ParticleBlend::Additive);
    glUniform1i(uniforms.horizontal, batch.billboard == ParticleBillboard::Horizontal ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.texture, frame));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
