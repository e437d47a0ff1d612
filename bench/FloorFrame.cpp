/*
 * Draws a gradient over the whole window and swaps it, with the program, vertex array and buffer
 * made once in the constructor and reused by each draw. The same GL context must be current for
 * construction, drawing and destruction.
 */
#ifdef BRELLOQ_HAS_DESKTOP

#include "FloorFrame.h"

#include <SDL2/SDL.h>

namespace brelloq::bench {

namespace {

// The corners run from -1 to 1, so y = -1 blends at 0, the first colour, and y = 1 at 1, the
// second.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
out vec3 vColor;
void main() {
  vColor = mix(vec3(0.36, 0.22, 0.55), vec3(0.98, 0.62, 0.45), aCorner.y * 0.5 + 0.5);
  gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

// Two triangles over the whole screen.
constexpr GLfloat kQuad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

}  // namespace

FloorFrame::FloorFrame() : program_("floor gradient", kVertexShader, kFragmentShader) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The vertex array remembers this layout and the buffer bound now, so drawing only binds the
  // array.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
}

FloorFrame::~FloorFrame() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void FloorFrame::DrawAndPresent(glm::ivec2 size) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  // Both stay off after the draw.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  program_.Use();
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
}

}  // namespace brelloq::bench

#endif  // BRELLOQ_HAS_DESKTOP
