#pragma once

#include <GLES3/gl3.h>

namespace engine {

// A renderbuffer of `format` at this size, left bound; `samples` 0 makes a single-sampled one.
inline GLuint MakeRenderbuffer(GLenum format, int width, int height, int samples = 0) {
  GLuint renderbuffer = 0;
  glGenRenderbuffers(1, &renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  return renderbuffer;
}

// Whether the window's framebuffer keeps an alpha channel. Leaves the window's framebuffer bound.
inline bool WindowHasAlpha() {
  GLint alphaBits = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
  return alphaBits > 0;
}

// Copies (or resolves) the colour of one framebuffer into another of the same size, pixel for
// pixel; 0 is the window's. Leaves `from` bound for reading and `to` for drawing.
inline void BlitColor(GLuint from, GLuint to, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace engine
