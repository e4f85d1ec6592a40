#pragma once
// OpenGL as the browser build reaches it: WebGL 2 (OpenGL ES 3.0) through Emscripten's headers.

#include <GLES3/gl3.h>

namespace rc {

/// The first lines of every shader: GLSL ES 3.00, which also wants the precision of every type
/// the shaders use said once.
inline constexpr const char* kGlslHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";

}  // namespace rc
