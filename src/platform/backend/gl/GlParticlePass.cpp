/*
 * Draws the packet's particles as instanced quads, with all batches sharing one vertex buffer that
 * is refilled each frame. The constructor starts three programs, picked by a batch's sprite kind,
 * and sets up the attribute state that stays the same. Draw uploads the quads once, then walks the
 * batches in order, switching program only when the sprite kind changes and pointing the
 * attributes at each batch's own range. Uniform locations are looked up when a program is first
 * used.
 */
#include "platform/backend/gl/GlParticlePass.h"

#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/GlScreenTint.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/particles/ParticleTextures.h"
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

// The sprites' formulas are those ParticleTextures makes its pictures with, over the same square
// from -1 to 1: the soft blob's smoothstep from the rim in, the square's half-texel soft edge.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 uTint;  // the screen's dim: colour, amount
out vec4 fragColor;
#if defined(SOFT_BLOB)
vec4 Sprite() {
  float t = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
  return vec4(1.0, 1.0, 1.0, t * t * (3.0 - 2.0 * t));
}
#elif defined(SQUARE)
uniform float uTexels;  // a side of the picture, in texels
vec4 Sprite() {
  vec2 d = abs(vUv * 2.0 - 1.0);
  return vec4(1.0, 1.0, 1.0, clamp((1.0 - max(d.x, d.y)) * uTexels * 0.5, 0.0, 1.0));
}
#else
uniform sampler2D uTexture;
vec4 Sprite() { return texture(uTexture, vUv); }
#endif
void main() {
  vec4 color = vColor * Sprite();
  fragColor = vec4(mix(color.rgb, uTint.rgb, uTint.a), color.a);
}
)";

// The define has to come before the shader body, whose #if picks the Sprite function by it; with
// an empty one the texture-reading branch is compiled.
std::string FragmentShaderFor(const char* define) { return std::string(define) + kFragmentShader; }

}  // namespace

// The values are matched to the fields by position, so this order must follow the declaration in
// the header. Each program has only some of uTexture and uTexels, and the others come back as -1.
GlParticlePass::Uniforms GlParticlePass::Uniforms::Find(GlProgram& program) {
  return {program.Uniform("uViewProjection"),
          program.Uniform("uRight"),
          program.Uniform("uUp"),
          program.Uniform("uHorizontal"),
          program.Uniform("uTexture"),
          program.Uniform("uTexels"),
          program.Uniform("uTint")};
}

// The programs' order is the index Draw makes from ParticleSprite, so a change to that enum has to
// be matched here.
GlParticlePass::GlParticlePass(GlTextureCache& textures)
    : textures_(textures),
      programs_{GlProgramWith<Uniforms>("soft blob particles", kVertexShader, FragmentShaderFor("#define SOFT_BLOB\n")),
                GlProgramWith<Uniforms>("square particles", kVertexShader, FragmentShaderFor("#define SQUARE\n")),
                GlProgramWith<Uniforms>("textured particles", kVertexShader, FragmentShaderFor(""))} {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  // A divisor of 1 moves the attributes on once per particle instead of once per vertex: the four
  // corners share one centre, colour and rotation, and differ only in gl_VertexID. The vertex
  // array remembers this, so Draw sets only the pointers.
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
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const std::vector<ParticleQuad>& quads = packet.particles;
  // One upload serves all the batches. Giving the buffer new storage each frame lets the driver
  // keep the old contents for draws still in flight instead of waiting for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleQuad)), quads.data(),
               GL_STREAM_DRAW);
  // A quad lying flat can be seen from above or below, so neither side may be culled.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);

  constexpr GLsizei stride = sizeof(ParticleQuad);
  const GlProgramWith<Uniforms>* current = nullptr;
  const Uniforms* uniforms = nullptr;
  for (const ParticleBatch& batch : packet.particleBatches) {
    auto& program = programs_[static_cast<std::size_t>(batch.sprite)];
    // Uniforms belong to a program and keep their values while others are in use, so the camera's
    // are set again only when the program changes. The tint and the orientation vary by batch and
    // are set further down.
    if (current != &program) {
      current = &program;
      uniforms = &program.Use();
      glUniformMatrix4fv(uniforms->viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
      glUniform3fv(uniforms->right, 1, glm::value_ptr(view.cameraRight));
      glUniform3fv(uniforms->up, 1, glm::value_ptr(view.cameraUp));
      if (uniforms->texture >= 0) glUniform1i(uniforms->texture, 0);
      if (uniforms->texels >= 0) glUniform1f(uniforms->texels, static_cast<float>(kParticleTextureSize));
    }
    // GLES 3.0 has no draw call that starts at a given instance, so the pointers are moved
    // instead: for a batch whose `first` is 10, instance 0 reads the quad 10 *
    // sizeof(ParticleQuad) bytes into the buffer.
    const std::size_t base = batch.first * sizeof(ParticleQuad);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleQuad, centreAndSize)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleQuad, color)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(ParticleQuad, rotationRadians)));
    if (batch.blend == ParticleBlend::Additive) {
      // Adds the colour weighted by its alpha and leaves the target's alpha alone: 0.6 at alpha
      // 0.5 over 0.4 gives 0.3 + 0.4 = 0.7.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      // The same colour here gives 0.3 + 0.2 = 0.5. Alpha has factors of its own so that coverage
      // builds up: 0.5 over 0.5 gives 0.5 + 0.25 = 0.75, not the 0.5 that the colour's factors
      // would give.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    SetTint(uniforms->tint, view.tint, batch.blend == ParticleBlend::Additive);
    glUniform1i(uniforms->horizontal, batch.billboard == ParticleBillboard::Horizontal ? 1 : 0);
    if (batch.sprite == ParticleSprite::Texture) glBindTexture(GL_TEXTURE_2D, textures_.Get(batch.texture, frame));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
  }
  glBindVertexArray(0);
  // Depth writes are turned back on, but blending stays enabled and culling disabled for whatever
  // draws next.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
