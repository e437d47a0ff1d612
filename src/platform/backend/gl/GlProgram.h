#pragma once

#include <string>
#include <string_view>

#include <GLES3/gl3.h>

namespace engine {

// A linked GLSL ES 3.00 program. Sources start after the version line, which is added here so every
// shader is `#version 300 es` and runs unchanged on WebGL2. Vertex inputs use explicit locations.
class GlProgram {
 public:
  // Throws std::runtime_error with the driver's log when a shader does not compile or link: our
  // own sources are wrong then, and drawing cannot go on.
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  void Use() const { glUseProgram(program_); }
  // -1 when the program has no such active uniform (the driver may drop unused ones).
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint Compile(GLenum stage, std::string_view source) const;

  std::string name_;
  GLuint program_ = 0;
};

}  // namespace engine
