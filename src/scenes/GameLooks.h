#pragma once
// GameLooks: the shared models of the game scene for one theme, built once, and the helpers that
// put them on the scene's objects. Every copy of a coin, sleeper or barricade draws the same mesh,
// so the renderer draws all of them in one instanced draw.
//
//   const GameLooks& looks = GameLooks::standard();        // the default theme's models
//   showMesh(coin.addChild("look"), looks.coin);            // a MeshRenderer with a plain material
//   showMesh(tile, groundMesh(looks.theme, x, 5), false);   // a mesh of its own, casting no shadow

#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "scenes/Theme.h"

namespace rc {

class GameObject;
class MeshRenderer;

class GameLooks {
 public:
  /// Builds every shared model in `theme`'s colours; the theme must outlive the looks.
  explicit GameLooks(const Theme& theme);

  /// The looks of the default theme, built on the first call (during a scene build).
  static const GameLooks& standard();
  /// Whether the meshes that each ground tile and track piece makes of its own (hills, trees,
  /// rocks, the scenery beside the line) are built: a run that draws nothing (headless, soak
  /// runs, benchmarks) turns them off, and its game plays the same without them.
  static void setOwnMeshesBuilt(bool built);
  static bool ownMeshesBuilt();

  const Theme& theme;
  std::shared_ptr<Mesh> engine;
  std::shared_ptr<Mesh> wagon;
  std::shared_ptr<Mesh> wagon2;
  std::shared_ptr<Mesh> sleeper;
  std::shared_ptr<Mesh> coin;
  std::shared_ptr<Mesh> barricade;
  std::shared_ptr<Mesh> debris;
  std::shared_ptr<Mesh> cloud;
  std::shared_ptr<Mesh> backdrop;
};

/// Gives `object` a MeshRenderer drawing `mesh` with a white material tinted by `tint` (the mesh
/// keeps its own vertex colours); returns it.
MeshRenderer& showMesh(GameObject& object, std::shared_ptr<Mesh> mesh, bool castShadows = true,
                       Vec4 tint = Vec4(1.0f));

}  // namespace rc
