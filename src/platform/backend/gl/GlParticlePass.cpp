#include "platform/backend/gl/GlParticlePass.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/trigonometric.hpp>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSimulation.h"
#include "platform/particles/ParticleSystem.h"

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
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

struct Batch {
  const ParticleSystem* system;
  std::size_t first;
  std::size_t count;
  float depth;
};

}  // namespace

GlParticlePass::GlParticlePass(GlTextureCache& textures)
    : textures_(textures), program_("particles", kVertexShader, kFragmentShader) {
  viewProjection_ = program_.Uniform("uViewProjection");
  right_ = program_.Uniform("uRight");
  up_ = program_.Uniform("uUp");
  horizontal_ = program_.Uniform("uHorizontal");
  texture_ = program_.Uniform("uTexture");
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

void GlParticlePass::Draw(World& world, const GlFrameContext& frame) {
  quads_.clear();
  std::vector<Batch> batches;
  const glm::vec3 forward = glm::cross(frame.cameraUp, frame.cameraRight);
  for (const ParticleSystem* system : world.System<ParticleSimulation>().systems()) {
    if (!system->isActiveAndEnabled() || system->particles().empty()) continue;
    const glm::mat4 toWorld = system->simulationToWorld();
    const std::size_t first = quads_.size();
    for (const Particle& particle : system->particles()) {
      const glm::vec3 position = glm::vec3(toWorld * glm::vec4(particle.position, 1.0f));
      quads_.push_back({glm::vec4(position, particle.size), particle.color.ToVec4(), glm::radians(particle.rotation)});
    }
    const float depth = glm::dot(system->transform().position() - frame.cameraPosition, forward);
    batches.push_back({system, first, quads_.size() - first, depth});
  }
  if (batches.empty()) return;
  std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.depth > b.depth; });

  program_.Use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
  glUniform3fv(right_, 1, glm::value_ptr(frame.cameraRight));
  glUniform3fv(up_, 1, glm::value_ptr(frame.cameraUp));
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads_.size() * sizeof(Quad)), quads_.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);

  constexpr GLsizei stride = sizeof(Quad);
  for (const Batch& batch : batches) {
    const ParticleRenderSettings& settings = batch.system->renderSettings();
    const std::size_t base = batch.first * sizeof(Quad);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Quad, centreAndSize)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Quad, color)));
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(Quad, rotationRadians)));
    if (settings.blend == ParticleBlend::Additive) {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform1i(horizontal_, settings.billboard == ParticleBillboard::Horizontal ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(settings.texture.get(), frame.frame));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    if (frame.stats != nullptr) frame.stats->Count(2 * static_cast<std::int64_t>(batch.count));
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
