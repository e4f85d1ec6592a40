#pragma once
// A GlProgram built the first time a frame asks for it (internal to the render library). A
// driver keeps the better part of a MiB for every linked program, so the programs of a quality
// level the game never reaches (the shadow map's, the post passes', the textured lit ones) should
// cost nothing until then.
//
//   LazyGlProgram bloom(glsl::kPostVertex, glsl::kPostFragment, "bloom", "#define BLOOM\n");
//   if (GlProgram* program = bloom.get()) program->use();  // built now, or null: refused
//
// A program the driver refuses is tried once: its message is in the log and `get` stays null.
// Needs a current OpenGL context whenever `get` builds.

#include <string>
#include <utility>

#include "platform/render/internal/GlProgram.h"

namespace rc {

class LazyGlProgram {
 public:
  LazyGlProgram(const char* vertex, const char* fragment, const char* name, std::string defines = {})
      : vertex_(vertex), fragment_(fragment), name_(name), defines_(std::move(defines)) {}

  /// The program, built on the first call; null when the driver refused it.
  GlProgram* get() {
    if (!tried_) {
      tried_ = true;
      program_.build(vertex_, fragment_, name_, defines_);
    }
    return built();
  }
  /// The program if an earlier `get` built it, without building it.
  GlProgram* built() { return program_.valid() ? &program_ : nullptr; }

 private:
  const char* vertex_;
  const char* fragment_;
  const char* name_;
  std::string defines_;
  GlProgram program_;
  bool tried_ = false;
};

}  // namespace rc
