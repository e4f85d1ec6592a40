#pragma once
// GLSL sources of the renderer's programs (internal to the render library), without their
// first lines: GlProgram puts the version the build's GL speaks (kGlslHeader) before each.

namespace rc::glsl {

/// Lit, fogged meshes, one instance per object (model matrix and colour per instance); shadowed
/// when built with SHADOW_RADIUS defined, textured with TEXTURED.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
/// Depth only, from the light, for the shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// Soft round camera-facing particle sprites.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
/// Full-screen vignette and colour grade over the resolved scene; a glow too with BLOOM defined.
extern const char* const kPostVertex;
extern const char* const kPostFragment;
/// UI quads with rounded corners cut by a distance function; untextured with SHAPE defined, uncut
/// with GLYPH.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rc::glsl
