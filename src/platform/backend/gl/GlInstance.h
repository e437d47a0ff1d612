#pragma once

#include <cstddef>

#include <GLES3/gl3.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// What each drawn copy of a mesh carries in the shared instance buffer.
struct GlInstance {
  glm::mat4 model{1.0f};
  glm::vec4 tint{1.0f};  // straight RGBA multiplied into the material's colour

  // Points vertex inputs 4..7 (model columns) and 8 (tint) at the instance buffer bound to
  // GL_ARRAY_BUFFER, starting `firstByte` into it, advancing once per instance.
  static void PointAttributes(std::size_t firstByte) {
    constexpr GLsizei stride = sizeof(GlInstance);
    for (GLuint column = 0; column < 4; ++column) {
      const GLuint location = 4 + column;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(firstByte + column * sizeof(glm::vec4)));
      glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(firstByte + offsetof(GlInstance, tint)));
    glVertexAttribDivisor(8, 1);
  }
};

}  // namespace engine
