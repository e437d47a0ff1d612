/*
 * Compiles and links a shader program without waiting for the result. The constructor issues all
 * the GL calls and asks for no status; Check asks later, once, and then releases the shaders. If
 * the link failed, Failure looks for the stage to blame, which is why both shaders are kept until
 * then.
 */
#include "platform/backend/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

constexpr std::string_view kPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision mediump sampler2D;\n";

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the terminating zero. An object with no log reports 0, and the
  // single zero byte then makes the result an empty string.
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log.data();
}

bool Compiled(GLuint shader) {
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  return compiled == GL_TRUE;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : name_(name),
      program_(glCreateProgram()),
      vertex_(StartCompiling(GL_VERTEX_SHADER, vertexSource)),
      fragment_(StartCompiling(GL_FRAGMENT_SHADER, fragmentSource)) {
  glAttachShader(program_, vertex_);
  glAttachShader(program_, fragment_);
  // Linking is requested even if a shader failed to compile: the link then fails too, so Check
  // needs only the link status.
  glLinkProgram(program_);
}

GlProgram::~GlProgram() {
  if (vertex_ != 0) glDeleteShader(vertex_);
  if (fragment_ != 0) glDeleteShader(fragment_);
  if (program_ != 0) glDeleteProgram(program_);
}

GLuint GlProgram::StartCompiling(GLenum stage, std::string_view source) {
  const std::string text = std::string(kPrelude) + std::string(source);
  const char* pointer = text.c_str();
  const GLuint shader = glCreateShader(stage);
  // With null lengths GL reads up to the terminating zero, and it copies the source, so `text` may
  // go when this returns.
  glShaderSource(shader, 1, &pointer, nullptr);
  glCompileShader(shader);
  return shader;
}

void GlProgram::Check() {
  if (linked_) return;
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  // Throwing leaves `linked_` false and the shaders in place, so a later Check fails with the same
  // message.
  if (linked != GL_TRUE) throw std::runtime_error(Failure());
  linked_ = true;
  // The program keeps what it was linked from; the shaders themselves may go.
  glDeleteShader(vertex_);
  glDeleteShader(fragment_);
  vertex_ = fragment_ = 0;
}

std::string GlProgram::Failure() const {
  for (const GLuint shader : {vertex_, fragment_}) {
    if (Compiled(shader)) continue;
    return "shader " + name_ + (shader == vertex_ ? " (vertex)" : " (fragment)") +
           " does not compile: " + InfoLog(shader, false);
  }
  return "shader program " + name_ + " does not link: " + InfoLog(program_, true);
}

}  // namespace engine
