#pragma once
// PropMeshes: the low-poly models of the themes' scenery — trees, rocks, cacti, lamps, candy,
// domes and the rest of Prop — each one flat-shaded mesh standing on y = 0 around the origin, in
// two colours (`colour` the main one, `detail` the second), sized by `size` (1: about a pine of
// 0.7). Glowing parts (lamps, lava, neon) go to the mesh's sub-mesh 1, drawn unlit.
//
//   PropModel palm = propModel(Prop::Palm, 1.0f, green, bark);
//   showMesh(object, palm.mesh);
//   zone.radius = palm.radius;                 // the footprint the tidy-up tests

#include <memory>

#include "platform/render/Mesh.h"
#include "scenes/ThemeRecipe.h"

namespace rc {

struct PropModel {
  std::shared_ptr<Mesh> mesh;
  /// Radius of the model's footprint on the ground.
  float radius = 0.1f;
};

PropModel propModel(Prop kind, float size, Vec4 colour, Vec4 detail);

}  // namespace rc
