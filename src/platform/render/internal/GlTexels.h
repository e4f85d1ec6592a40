#pragma once
// A texture's pixels into the bound GL texture, in the form the build's GL reads: on the desktop a
// mask (Alpha8) is one red byte a texel that a swizzle shows as white with that alpha; WebGL 2
// has no swizzle, so there a mask goes up as white RGBA texels with its alpha.
//
//   rc::uploadTexels(picture, /*sameSize=*/false);   // its texture bound; new storage
//   rc::uploadTexels(picture, /*sameSize=*/true);    // later, the same size: into that storage
//
// Not a public header of rc_render.

#include "platform/render/Texture.h"

namespace rc {

/// Uploads `texture` into the bound GL_TEXTURE_2D: into its storage when `sameSize` (same size
/// and format as the last upload), else making new storage.
void uploadTexels(const Texture& texture, bool sameSize);

}  // namespace rc
