#pragma once

#include <GLES3/gl3.h>
#include <glm/vec4.hpp>

namespace engine {

// Sets a vec4 uniform that a shader mixes its colour towards, mix(rgb, tint.rgb, tint.a), to the
// frame's screen tint (its dims). An additive draw adds light over a picture that is dimmed
// already: it is only darkened, towards black.
inline void SetTint(GLint location, glm::vec4 tint, bool additive) {
  if (location < 0) return;
  if (additive) {
    glUniform4f(location, 0.0f, 0.0f, 0.0f, tint.a);
  } else {
    glUniform4f(location, tint.r, tint.g, tint.b, tint.a);
  }
}

}  // namespace engine
