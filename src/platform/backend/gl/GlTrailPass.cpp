#include "platform/backend/gl/GlTrailPass.h"

#include <cstddef>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backend/gl/GlFrameContext.h"
#include "platform/backend/gl/GlTextureCache.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/TrailRenderer.h"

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

constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = uColor * vColor * texture(uTexture, vUv);
}
)";

}  // namespace

GlTrailPass::GlTrailPass(GlTextureCache& textures)
    : textures_(textures), program_("trail", kVertexShader, kFragmentShader) {
  viewProjection_ = program_.Uniform("uViewProjection");
  color_ = program_.Uniform("uColor");
  texture_ = program_.Uniform("uTexture");
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr GLsizei stride = sizeof(StripVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(StripVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StripVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(StripVertex, color)));
  glBindVertexArray(0);
}

GlTrailPass::~GlTrailPass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlTrailPass::Draw(World& world, const GlFrameContext& frame) {
  bool started = false;
  for (const TrailRenderer* trail : world.FindObjectsOfType<TrailRenderer>()) {
    if (!BuildStrip(*trail, frame)) continue;
    if (!started) {
      program_.Use();
      glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
      glUniform1i(texture_, 0);
      glActiveTexture(GL_TEXTURE0);
      glBindVertexArray(vertexArray_);
      glBindBuffer(GL_ARRAY_BUFFER, buffer_);
      glDisable(GL_CULL_FACE);
      glEnable(GL_BLEND);
      glDepthMask(GL_FALSE);
      started = true;
    }
    const Material* material = trail->sharedMaterial.get();
    const Color tint = material != nullptr ? material->color() : Color::White();
    glUniform4f(color_, tint.r, tint.g, tint.b, tint.a);
    glBindTexture(GL_TEXTURE_2D,
                  textures_.Get(material != nullptr ? material->mainTexture().get() : nullptr, frame.frame));
    if (material != nullptr && material->blendMode() == BlendMode::Additive) {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip_.size() * sizeof(StripVertex)), strip_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip_.size()));
    if (frame.stats != nullptr) frame.stats->Count(static_cast<std::int64_t>(strip_.size()) - 2);
  }
  if (!started) return;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

bool GlTrailPass::BuildStrip(const TrailRenderer& trail, const GlFrameContext& frame) {
  const auto& points = trail.points();
  strip_.clear();
  if (points.size() < 2) return false;
  const std::size_t last = points.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    const glm::vec3 position = points[i].position;
    const glm::vec3 along = points[i == last ? last : i + 1].position - points[i == 0 ? 0 : i - 1].position;
    glm::vec3 side = glm::cross(along, frame.cameraPosition - position);
    const float length = glm::length(side);
    // Seen end on, the strip has no facing side: lay it along the screen's horizontal.
    side = length > 1e-6f ? side / length : frame.cameraRight;
    const float age = trail.Age(points[i]);
    const glm::vec3 half = side * (trail.WidthAt(age) * 0.5f);
    const float u = static_cast<float>(i) / static_cast<float>(last);
    const glm::vec4 color = trail.ColorAt(age).ToVec4();
    strip_.push_back({position - half, {u, 0.0f}, color});
    strip_.push_back({position + half, {u, 1.0f}, color});
  }
  return true;
}

}  // namespace engine
