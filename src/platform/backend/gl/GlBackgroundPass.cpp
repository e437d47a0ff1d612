#include "platform/backend/gl/GlBackgroundPass.h"

#include "platform/render/frame/FramePacket.h"

namespace engine {

namespace {

// One triangle larger than the screen, made from the vertex number: no buffers needed. Its
// colours run past the screen's edges so that on screen they span exactly bottom to top, dimmed
// by the screen's tint, and the fragments only interpolate them and dither: the backdrop fills
// the whole screen, so it must be cheap. It is drawn first, with no depth test and no depth
// written, so everything after covers it: a software rasteriser fills a whole tile of such a
// shader faster than it can test the tiles' depth, even where the meshes would have hidden it
// (drawn after them, depth tested, the frame took some 4% longer). The dither, under half a step
// of the 8-bit output, breaks the bands a slow or darkened gradient shows.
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

// The plane's low-discrepancy pattern (the golden ratio's generalisation to two dimensions): a
// fixed noise in [0, 1) that no two neighbouring pixels share, for one multiply-add and a fract.
constexpr const char* kFragmentShader = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
  float noise = fract(dot(gl_FragCoord.xy, vec2(0.7548776662, 0.5698402910)));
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
  glDisable(GL_DEPTH_TEST);  // the cleared far plane is its depth already
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
