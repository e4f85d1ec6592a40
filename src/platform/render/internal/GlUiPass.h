#pragma once
// Draws a UiDrawList over the finished 3D picture (internal to the render library).
//
//   GlUiPass ui;
//   if (ui.create()) drawCalls += ui.draw(list, windowSize, cache, frameNumber);
//
// One draw call per run of quads of one kind on the same texture, each kind with its own program.
// Needs a current OpenGL context.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/render/internal/GlProgram.h"
#include "platform/render/internal/GlResourceCache.h"
#include "platform/render/UiDrawList.h"

namespace rc {

class GlUiPass {
 public:
  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  /// Builds the program and buffers; false (logged) when the shaders fail.
  bool create();
  /// Draws the list into the bound framebuffer of `screen` pixels; returns the draw calls made.
  int draw(const UiDrawList& list, glm::ivec2 screen, GlResourceCache& cache, std::uint64_t frame);

 private:
  GlProgram& program(UiFill fill) { return programs_[static_cast<std::size_t>(fill)]; }

  std::array<GlProgram, 3> programs_;  // by UiFill
  unsigned vao_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
};

}  // namespace rc
