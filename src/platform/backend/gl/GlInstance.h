#pragma once

#include <cstddef>

#include <GLES3/gl3.h>

#include "platform/render/frame/FramePacket.h"

namespace engine {

// Points vertex inputs 4..7 (model columns) and 8 (tint) at the DrawInstances in the buffer bound
// to GL_ARRAY_BUFFER, starting `firstByte` into it, advancing once per instance.
inline void PointInstanceAttributes(std::size_t firstByte) {
  constexpr GLsizei stride = sizeof(DrawInstance);
  for (GLuint column = 0; column < 4; ++column) {
    const GLuint location = 4 + column;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(firstByte + column * sizeof(glm::vec4)));
    glVertexAttribDivisor(location, 1);
  }
  glEnableVertexAttribArray(8);
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(firstByte + offsetof(DrawInstance, tint)));
  glVertexAttribDivisor(8, 1);
}

}  // namespace engine
