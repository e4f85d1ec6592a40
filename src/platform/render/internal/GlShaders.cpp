/*
 * Holds the GLSL sources for lit meshes, their shadow depth, round camera-facing sprites, a
 * full-screen finishing pass and rounded 2D shapes, as vertex and fragment pairs joined by the
 * names of their in and out variables. Variants are chosen by preprocessor defines, which must go
 * in after the #version line because GLSL requires that line first. The shadow pair draws the
 * depth that the lit pair compares against, so both need the same uLightViewProj. Mesh attribute
 * locations match those set up in GlResourceCache.
 */
#include "platform/render/internal/GlShaders.h"

namespace rc::glsl {

// A mat4 attribute takes four locations, so iModel fills 4 to 7 and iTint follows at 8.
// mat3(iModel) keeps normals perpendicular to the surface under rotation and uniform scale but may
// change their length, which the fragment stage divides out. The 0.0 in vLightNormal drops the
// translation, since a direction has no position. SHADOW_RADIUS has to be defined for both stages
// or neither: a fragment stage that reads vLight without this stage writing it does not link.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
#ifdef SHADOW_RADIUS
// The point and its normal as the sun's view sees them: both are linear in the vertex, so
// they interpolate exactly and the pixels only add the normal offset.
uniform mat4 uLightViewProj;
out vec4 vLight;
out vec4 vLightNormal;
#endif
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(iModel) * aNormal;
  vColor = aColor * iTint;
  vUv = aUv;
#ifdef SHADOW_RADIUS
  vLight = uLightViewProj * world;
  vLightNormal = uLightViewProj * vec4(vNormal, 0.0);
#endif
  gl_Position = uViewProj * world;
}
)";

// SHADOW_RADIUS, when defined, turns the shadow lookups on with that filter radius (0: one
// lookup); TEXTURED turns the texture lookup on. A program per setting rather than a uniform switch: a software rasteriser runs both
// sides of a branch for every pixel, so code that a frame does not need must not be there.
const char* const kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
uniform int uFogOn;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
uniform float uGlints;

#ifdef SHADOW_RADIUS
in vec4 vLight;
in vec4 vLightNormal;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform float uShadowStrength;
uniform float uNormalOffset;

// `toN` takes the interpolated normal to the pixel's unit normal n (its length and side), so
// the lookup point is the pixel moved along n, seen from the sun.
float sunVisibility(float toN, float facing) {
  vec4 s = vLight + vLightNormal * (toN * uNormalOffset * (1.5 - facing));
  vec3 c = s.xyz * 0.5 + 0.5;  // the sun's view is orthographic: w is 1
  if (c.z >= 1.0 || c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0) return 1.0;
  float reference = c.z - 0.0008;
#if SHADOW_RADIUS <= 0
  return texture(uShadowMap, vec3(c.xy, reference));
#else
  // (2r)² lookups half a texel off the grid: each one is already a bilinear blend of four
  // comparisons, so r = 1 filters over 4×4 texels with only four lookups.
  float sum = 0.0;
  float count = 0.0;
  for (int y = 0; y < 2 * SHADOW_RADIUS; ++y) {
    for (int x = 0; x < 2 * SHADOW_RADIUS; ++x) {
      vec2 offset = (vec2(x, y) - float(SHADOW_RADIUS) + 0.5) * 1.5;
      sum += texture(uShadowMap, vec3(c.xy + offset * uShadowTexel, reference));
      count += 1.0;
    }
  }
  return sum / count;
#endif
}
#endif

void main() {
  vec4 albedo = vColor;
#ifdef TEXTURED
  albedo *= texture(uTexture, vUv);
#endif
  if (uLit == 0) {
    fragColor = albedo;
    return;
  }
  float toN = (gl_FrontFacing ? 1.0 : -1.0) * inversesqrt(dot(vNormal, vNormal));
  vec3 n = vNormal * toN;
  vec3 toSun = -normalize(uLightDirection);
  float facing = max(dot(n, toSun), 0.0);
#ifdef SHADOW_RADIUS
  float visible = facing > 0.0 ? sunVisibility(toN, facing) : 1.0;
  float sun = facing * mix(1.0, visible, uShadowStrength);
#else
  float sun = facing;
#endif
  // A little more ambient from the sky above than from the ground below.
  float sky = 0.85 + 0.15 * n.y;
  vec3 color = albedo.rgb * (uAmbient * sky + uLightColor * sun);
  if (uGlints > 0.0) {
    // The sun's glint where a surface turns halfway between it and the eye (Blinn's highlight).
    vec3 halfway = normalize(toSun + normalize(uCamera - vWorld));
    color += uLightColor * (uGlints * sun * pow(max(dot(n, halfway), 0.0), 12.0));
  }
  if (uFogOn != 0) {
    float d = distance(vWorld, uCamera);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, albedo.a);
}
)";

// Reads only the position and model matrix, so a mesh's vertex array serves here unchanged. The
// clip position is the same product that the lit vertex stage passes on as vLight; sunVisibility
// maps it from -1..1 to 0..1 for the lookup and takes 0.0008 off the depth, so that a surface does
// not shade itself through rounding.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Has no colour output: the depth written by rasterisation is the whole result.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// The corner comes from the low two bits of gl_VertexID, so no corner buffer is needed: ids 0 to 3
// give (-1,-1), (1,-1), (-1,1) and (1,1), in triangle strip order. Both attributes must advance
// per instance, or the corners would get different centres. iCenterSize.w is the full width: with
// unit uRight and uUp, a size of 2 moves each corner one unit along each axis.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec4 iCenterSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 world = iCenterSize.xyz + (uRight * corner.x + uUp * corner.y) * iCenterSize.w * 0.5;
  vCorner = corner;
  vColor = iColor;
  vWorld = world;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// vCorner is 0 at the centre and has length 1 where the disc touches the quad's sides. Alpha is
// full up to 0.55, half at 0.775 and gone at 1, so the quad's corners are discarded. Fog mixes the
// colour but leaves alpha alone, by the same formula as for lit meshes: with a range of 50 to 150,
// a distance of 100 gives half fog. The 0.001 floor avoids dividing by zero when both ends are
// equal.
const char* const kSpriteFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
uniform vec3 uCamera;
uniform int uFogOn;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
void main() {
  float d = length(vCorner);
  float alpha = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
  if (alpha <= 0.003) discard;
  vec3 color = vColor.rgb;
  if (uFogOn != 0) {
    float f = clamp((distance(vWorld, uCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, alpha);
}
)";

// Draw three vertices, with no attributes. Ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), hence
// clip positions (-1,-1), (3,-1) and (-1,3): one triangle that covers the screen without a
// diagonal seam. What lies outside is clipped, leaving vUv at 0 to 1 across the visible part.
const char* const kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// BLOOM, when defined, adds the glow of bright pixels.
const char* const kPostFragment = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uTexel;
// The bright part of a colour: what glows.
vec3 bright(vec3 c) { return max(c - vec3(0.8), vec3(0.0)); }
void main() {
  vec3 c = texture(uScene, vUv).rgb;
#ifdef BLOOM
  // Twelve taps on two rings around the pixel gather the glow of bright neighbours.
  vec3 glow = vec3(0.0);
  for (int i = 0; i < 6; ++i) {
    float a = 1.0472 * float(i);
    vec2 d = vec2(cos(a), sin(a)) * uTexel;
    glow += bright(texture(uScene, vUv + d * 5.0).rgb);
    glow += 0.6 * bright(texture(uScene, vUv + d * 11.0).rgb);
  }
  c += glow * 0.2;
#endif
  // Gentle grade: a touch more saturation and contrast, slightly warm highlights.
  float grey = dot(c, vec3(0.299, 0.587, 0.114));
  c = mix(vec3(grey), c, 1.12);
  c = (c - 0.5) * 1.05 + 0.5;
  c *= vec3(1.02, 1.0, 0.97);
  // Vignette: the corners fall off by up to a fifth.
  vec2 q = vUv - 0.5;
  c *= 1.0 - 0.8 * dot(q, q);
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// Positions share uScreen's unit, with the origin at the top left and y downwards, hence the
// flipped y: on an 800 by 600 screen, (400,150) becomes (0, 0.5). aLocal is measured from the
// shape's centre. Half size, radius and softness must be equal on all vertices of a shape, or they
// would vary across it. The fragment stage turns them into a distance to the outline: with half
// size (50,20) and radius 8, local (50,0) has distance 0 and a mask of 0.5. Softness is a divisor
// there, so it must be above zero.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec2 aRadiusSoftness;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalfSize;
out vec2 vRadiusSoftness;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalfSize = aHalfSize;
  vRadiusSoftness = aRadiusSoftness;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// SHAPE, when defined, leaves out the texture lookup (plain colours); GLYPH the corner cut
// (glyphs, whose quads have no corners to cut).
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalfSize;
in vec2 vRadiusSoftness;
#ifndef SHAPE
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef SHAPE
  vec4 c = vColor;
#else
  vec4 c = texture(uTexture, vUv) * vColor;
#endif
#ifdef GLYPH
  fragColor = c;
#else
  float r = vRadiusSoftness.x;
  vec2 q = abs(vLocal) - (vHalfSize - vec2(r));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float mask = clamp(0.5 - d / vRadiusSoftness.y, 0.0, 1.0);
  fragColor = vec4(c.rgb, c.a * mask);
#endif
}
)";

}  // namespace rc::glsl
