#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

namespace engine {

// A linked GLSL ES 3.00 program. Sources start after the version line, which is added here so every
// shader is `#version 300 es` and runs unchanged on WebGL2. Vertex inputs use explicit locations.
//
// Construction only asks for the compiling and linking; the outcome is asked for at the first
// Use, Uniform or Check. Asking waits for the driver to finish: in a browser each question is a
// round trip to its GPU process, which by the first use has long done the work.
class GlProgram {
 public:
  GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Throws std::runtime_error with the driver's log when a shader does not compile or link: our
  // own sources are wrong then, and drawing cannot go on. Once linked it asks nothing more.
  void Check();
  // Makes the program current; checks it first.
  void Use() {
    Check();
    glUseProgram(program_);
  }
  // -1 when the program has no such active uniform (the driver may drop unused ones); checks it
  // first.
  GLint Uniform(const char* name) {
    Check();
    return glGetUniformLocation(program_, name);
  }

 private:
  static GLuint StartCompiling(GLenum stage, std::string_view source);
  // Why the link failed, with the log of the first shader that did not compile, if one did not.
  std::string Failure() const;

  std::string name_;
  GLuint program_ = 0;
  GLuint vertex_ = 0;  // kept until the link is known, for their logs
  GLuint fragment_ = 0;
  bool linked_ = false;
};

// A program with the locations of its uniforms: `Locations` holds them and finds them with
// `static Locations Find(GlProgram&)`, which runs at the first Use, so that making the program
// waits for nothing.
template <class Locations>
class GlProgramWith {
 public:
  GlProgramWith(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
      : program_(name, vertexSource, fragmentSource) {}

  // Makes the program current (checking it the first time, as GlProgram::Use does).
  const Locations& Use() {
    program_.Use();
    if (!locations_) locations_ = Locations::Find(program_);
    return *locations_;
  }
  void Check() { program_.Check(); }

 private:
  GlProgram program_;
  std::optional<Locations> locations_;
};

}  // namespace engine
