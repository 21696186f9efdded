/*
 * Compiles a vertex and a fragment stage, links them and feeds the uniforms of the result. Build
 * comes first; when it fails it leaves id_ as it was, so a program not yet built stays at 0, which
 * is what Ready tests. Use must precede the Set and SetAt overloads, because glUniform calls act
 * on the program in use and not on id_. Set resolves a name through Location and its cache, while
 * SetAt takes a location looked up earlier.
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"

namespace engine::gl {
namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // A string_view need not end in a zero byte, so the length is passed along with the pointer.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    LogError("shader '{}' ({}) does not compile: {}", name,
             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so a single failed build logs the errors of both;
  // the stage that did compile is still deleted.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader that is still attached is merely flagged here, and goes when the program is deleted;
  // this also covers the failed link below.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    LogError("shader '{}' does not link: {}", name, log);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  return true;
}

void GlProgram::Use() const {
  glUseProgram(id_);
}

int GlProgram::Location(const char* name) {
  auto it = locations_.find(std::string_view(name));
  if (it != locations_.end()) return it->second;
  const int location = glGetUniformLocation(id_, name);
  // A result of -1 is cached too, so a name the program lacks costs one driver query and then just
  // a map look-up.
  locations_.emplace(name, location);
  return location;
}

void GlProgram::Set(const char* name, int value) {
  glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
  glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const glm::vec2& value) {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec3& value) {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const Color& value) {
  glUniform4f(Location(name), value.r, value.g, value.b, value.a);
}
void GlProgram::Set(const char* name, const glm::mat3& value) {
  // glm stores matrices column by column, as GL reads them, hence no transpose.
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void GlProgram::SetAt(int location, int value) {
  glUniform1i(location, value);
}
void GlProgram::SetAt(int location, const Color& value) {
  glUniform4f(location, value.r, value.g, value.b, value.a);
}
void GlProgram::SetAt(int location, const glm::mat3& value) {
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::SetAt(int location, const glm::mat4& value) {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine::gl
