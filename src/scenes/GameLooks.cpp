/*
 * Holds one shared set of meshes, made on first request, and attaches meshes to scene objects
 * through renderers.
 */
#include "scenes/GameLooks.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Meshes.h"

namespace rc {

GameLooks::GameLooks(const Theme& t)
    : theme(t), coin(coinMesh(t)), barricade(barricadeMesh(t)), debris(debrisMesh()) {}

namespace {
// One flag for the whole process, on by default. It does not affect standard(), which builds its
// meshes either way.
bool gOwnMeshesBuilt = true;
}  // namespace

void GameLooks::setOwnMeshesBuilt(bool built) { gOwnMeshesBuilt = built; }
bool GameLooks::ownMeshesBuilt() { return gOwnMeshesBuilt; }

const GameLooks& GameLooks::standard() {
  static const GameLooks looks(defaultTheme());
  return looks;
}

MeshRenderer& showMesh(GameObject& object, std::shared_ptr<Mesh> mesh, bool castShadows, Vec4 tint) {
  auto& renderer = object.addComponent<MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.castShadows = castShadows;
  renderer.material().color = tint;
  return renderer;
}

MeshRenderer& showModel(GameObject& object, std::shared_ptr<Mesh> mesh, bool castShadows) {
  MeshRenderer& renderer = showMesh(object, std::move(mesh), castShadows);
  // Must follow showMesh, which sets the tinted material first: this one then lands at index 1,
  // the slot sub-mesh 1 draws with.
  renderer.materials.push_back(Material{.lit = false});
  return renderer;
}

}  // namespace rc
