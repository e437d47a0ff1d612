#include "platform/backend/gl/GlBackgroundPass.h"

#include "platform/Material.h"
#include "platform/backend/gl/GlFrameContext.h"

namespace engine {

namespace {

// One triangle larger than the screen, made from the vertex number: no buffers needed.
constexpr const char* kVertexShader = R"(
out float vHeight;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vHeight = corner.y;
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

GlBackgroundPass::GlBackgroundPass() : program_("background gradient", kVertexShader, kFragmentShader) {
  glGenVertexArrays(1, &emptyVertexArray_);
  top_ = program_.Uniform("uTop");
  bottom_ = program_.Uniform("uBottom");
}

GlBackgroundPass::~GlBackgroundPass() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void GlBackgroundPass::Draw(const Material& material, const GlFrameContext& frame) {
  const Color tint = material.color();
  const Color top = Times(material.GetColor("_TopColor"), tint);
  const Color bottom = Times(material.GetColor("_BottomColor"), tint);
  program_.Use();
  glUniform4f(top_, top.r, top.g, top.b, top.a);
  glUniform4f(bottom_, bottom.r, bottom.g, bottom.b, bottom.a);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  if (frame.stats != nullptr) frame.stats->Count(1);
}

}  // namespace engine
