#pragma once

#include <string_view>

#include <GLES3/gl3.h>

namespace engine {

// Whether the current context offers the extension `name` (such as "GL_NV_read_stencil").
inline bool HasGlExtension(std::string_view name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* offered = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (offered != nullptr && name == offered) return true;
  }
  return false;
}

}  // namespace engine
