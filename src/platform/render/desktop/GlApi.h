#pragma once
// OpenGL as the desktop build reaches it: libepoxy's loader over an OpenGL 3.3 core context.

#include <epoxy/gl.h>

namespace rc {

/// The first lines of every shader: the GLSL version this context speaks.
inline constexpr const char* kGlslHeader = "#version 330 core\n";

}  // namespace rc
