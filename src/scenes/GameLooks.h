#pragma once
// GameLooks: the models every theme shares — coins, the barricade, crash planks — built
// once, and the helpers that put models on the scene's objects. Every copy of a coin or barricade
// draws the same mesh, so the renderer draws all of them in one instanced draw.
//
//   const GameLooks& looks = GameLooks::standard();        // the shared models
//   showMesh(coin.addChild("look"), looks.coin);            // a MeshRenderer with a plain material
//   showModel(tree, palmMesh);                              // lit faces and glowing ones

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "scenes/Theme.h"

namespace rc {

class GameObject;
class MeshRenderer;

class GameLooks {
 public:
  /// Builds every shared model in `theme`'s colours; the theme must outlive the looks.
  explicit GameLooks(const Theme& theme);

  /// The shared models in the starter theme's colours, built on the first call (during a scene build).
  static const GameLooks& standard();
  /// Whether the meshes and scenery that each ground tile makes of its own (its terrain, ponds,
  /// hills and the theme's scenery objects) are built: a run that draws nothing (headless, soak
  /// runs, benchmarks) turns them off, and its game plays the same without them.
  static void setOwnMeshesBuilt(bool built);
  static bool ownMeshesBuilt();

  const Theme& theme;
  std::shared_ptr<Mesh> coin;
  std::shared_ptr<Mesh> barricade;
  std::shared_ptr<Mesh> debris;
};

/// Gives `object` a MeshRenderer drawing `mesh` with a white material tinted by `tint` (the mesh
/// keeps its own vertex colours); returns it.
MeshRenderer& showMesh(GameObject& object, std::shared_ptr<Mesh> mesh, bool castShadows = true,
                       Vec4 tint = Vec4(1.0f));
/// Same for a model built with glowing parts (MeshBuilder::setGlow): its sub-mesh 1 draws unlit.
MeshRenderer& showModel(GameObject& object, std::shared_ptr<Mesh> mesh, bool castShadows = true);

}  // namespace rc
