#include "platform/backend/gl/GlBackgroundPass.h"

#include "platform/render/frame/FramePacket.h"

namespace engine {

namespace {

// One triangle larger than the screen, made from the vertex number: no buffers needed. Its
// colours run past the screen's edges so that on screen they span exactly bottom to top, dimmed
// by the screen's tint, and the fragments only interpolate them and dither: the backdrop fills
// most of the screen, so it must be cheap. The dither, under half a step of the 8-bit output,
// breaks the bands a slow or darkened gradient shows.
constexpr const char* kVertexShader = R"(
uniform vec4 uTop;
uniform vec4 uBottom;
uniform vec4 uTint;  // the screen's dim: colour, amount
out vec3 vColor;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vColor = mix(mix(uBottom.rgb, uTop.rgb, corner.y), uTint.rgb, uTint.a);
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Interleaved gradient noise: a fixed pattern, in [0, 1), that no two neighbouring pixels share.
constexpr const char* kFragmentShader = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
  float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
  fragColor = vec4(vColor + (noise - 0.5) / 255.0, 1.0);
}
)";

}  // namespace

GlBackgroundPass::Uniforms GlBackgroundPass::Uniforms::Find(GlProgram& program) {
  return {program.Uniform("uTop"), program.Uniform("uBottom"), program.Uniform("uTint")};
}

GlBackgroundPass::GlBackgroundPass() : program_("background gradient", kVertexShader, kFragmentShader) {
  glGenVertexArrays(1, &emptyVertexArray_);
}

GlBackgroundPass::~GlBackgroundPass() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void GlBackgroundPass::Draw(const FrameView& view) {
  const Color& top = view.backdropTop;
  const Color& bottom = view.backdropBottom;
  const Uniforms& uniforms = program_.Use();
  glUniform4f(uniforms.top, top.r, top.g, top.b, top.a);
  glUniform4f(uniforms.bottom, bottom.r, bottom.g, bottom.b, bottom.a);
  glUniform4f(uniforms.tint, view.tint.r, view.tint.g, view.tint.b, view.tint.a);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
