#pragma once
// What a mesh looks like: a colour, optionally a picture, lit or not.
//
//   rc::Material boiler{.color = {0.85f, 0.2f, 0.2f, 1.0f}};
//   rc::Material sky{.color = {0.5f, 0.8f, 1.0f, 1.0f}, .lit = false};
//   rc::Material glass{.color = {1, 1, 1, 0.4f}};   // alpha below 1: drawn blended after the opaque ones
//
// Materials are small values; draws with the same mesh and picture are batched whatever their colour.

#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Texture.h"

namespace rc {

struct Material {
  /// Multiplies the texture and the mesh's vertex colours; alpha below 1 draws blended.
  glm::vec4 color{1.0f};
  /// Optional picture sampled with the mesh's UVs; none draws the plain colour.
  std::shared_ptr<const Texture> texture{};
  /// False draws the colour as it is, without light, shadow or fog (sky, glowing sparks).
  bool lit = true;
  /// True draws both sides of each face; false hides faces seen from behind (the default).
  bool doubleSided = false;
};

}  // namespace rc
