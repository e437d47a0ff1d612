#include "platform/backend/gl/GlBackgroundPass.h"

#include "platform/render/frame/FramePacket.h"

namespace engine {

namespace {

// One triangle larger than the screen, made from the vertex number: no buffers needed. Its
// colours run past the screen's edges so that on screen they span exactly bottom to top, and the
// fragments only interpolate them: the backdrop fills most of the screen, so it must be cheap.
constexpr const char* kVertexShader = R"(
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vColor = vec4(mix(uBottom.rgb, uTop.rgb, corner.y), 1.0);
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

}  // namespace

GlBackgroundPass::GlBackgroundPass() : program_("background gradient", kVertexShader, kFragmentShader) {
  glGenVertexArrays(1, &emptyVertexArray_);
  top_ = program_.Uniform("uTop");
  bottom_ = program_.Uniform("uBottom");
}

GlBackgroundPass::~GlBackgroundPass() { glDeleteVertexArrays(1, &emptyVertexArray_); }

void GlBackgroundPass::Draw(const FrameView& view) {
  const Color& top = view.backdropTop;
  const Color& bottom = view.backdropBottom;
  program_.Use();
  glUniform4f(top_, top.r, top.g, top.b, top.a);
  glUniform4f(bottom_, bottom.r, bottom.g, bottom.b, bottom.a);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
