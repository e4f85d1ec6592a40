/*
 * Turns a vertex and a fragment source into one linked OpenGL program and feeds its uniforms. A
 * build compiles both stages with the same defines, links them and keeps the program id only on
 * success. Uniform values go to whichever program is current, so use() must come before set().
 * Names are looked up in the driver once, then served from the cache.
 */
#include "platform/render/internal/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>
#include <vector>

#include "GlApi.h"

#include "platform/log/Log.h"

namespace rc {
namespace {

// The build's version line (and precisions) first, as GLSL wants, then the defines.
std::string withDefines(std::string_view source, std::string_view defines) {
  // The defines need their own closing newline: "#define BLOOM" without one would swallow the
  // first line of the source.
  std::string out = kGlslHeader;
  out += defines;
  out += source;
  return out;
}

GLuint compile(GLenum stage, const char* body, std::string_view defines, const char* name) {
  const std::string source = withDefines(body, defines);
  const char* start = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &start, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so that an empty log still reads as an empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  log::warn("Render: the {} {} shader does not compile: {}", name,
            stage == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vertex, const char* fragment, const char* name, std::string_view defines) {
  // Both stages compile before either is checked, so one failed build logs the errors of both.
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, defines, name);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, defines, name);
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; the driver frees them along with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char text[1024] = {};
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    log::warn("Render: the {} program does not link: {}", name, text);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  return true;
}

void GlProgram::use() const { glUseProgram(id_); }

int GlProgram::location(const char* name) {
  auto found = locations_.find(name);
  if (found != locations_.end()) return found->second;
  // A name the program does not use gives -1, which is cached too; glUniform calls silently ignore
  // that location.
  int at = glGetUniformLocation(id_, name);
  locations_.emplace(name, at);
  return at;
}

void GlProgram::set(const char* name, int value) { glUniform1i(location(name), value); }
void GlProgram::set(const char* name, float value) { glUniform1f(location(name), value); }
void GlProgram::set(const char* name, glm::vec2 value) {
  glUniform2fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, glm::vec3 value) {
  glUniform3fv(location(name), 1, glm::value_ptr(value));
}
void GlProgram::set(const char* name, const glm::mat4& value) {
  // GL_FALSE means no transposing: glm already stores matrices by column, as OpenGL expects.
  glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace rc
