#pragma once
// A linked GLSL program with cached uniform locations (internal to the render library).
//
//   GlProgram lit;
//   if (!lit.build(glsl::kLitVertex, glsl::kLitFragment, "lit")) { /* logged; draw nothing */ }
//   lit.use();
//   lit.set("uViewProj", viewProj);
//   GlProgram shadowed;                                      // the same sources, another variant
//   shadowed.build(glsl::kLitVertex, glsl::kLitFragment, "lit", "#define SHADOW_RADIUS 1\n");
//
// Needs a current OpenGL context for all of its life.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rc {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links, with `defines` (whole preprocessor lines) put right after each source's
  /// `#version` line; on failure logs the compiler's message naming `name` and returns false.
  bool build(const char* vertex, const char* fragment, const char* name, std::string_view defines = {});
  bool valid() const { return id_ != 0; }
  void use() const;

  void set(const char* name, int value);
  void set(const char* name, float value);
  void set(const char* name, glm::vec2 value);
  void set(const char* name, glm::vec3 value);
  void set(const char* name, const glm::mat4& value);

 private:
  int location(const char* name);

  unsigned id_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace rc
