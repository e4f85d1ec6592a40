#include "scenes/GroundLook.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/GameLooks.h"
#include "scenes/Meshes.h"

namespace rc {
namespace {

MeshRenderer* childRenderer(Transform& tile, const char* name) {
  Transform* child = tile.find(name);
  return child ? child->gameObject().getComponent<MeshRenderer>() : nullptr;
}

}  // namespace

void GroundLook::awake() {
  if (!GameLooks::ownMeshesBuilt()) return;
  const Theme& theme = GameLooks::standard().theme;
  const float x = transform().position().x;
  if (MeshRenderer* grass = childRenderer(transform(), "look")) grass->mesh = groundMesh(theme, x, length);
  if (MeshRenderer* scenery = childRenderer(transform(), "scenery")) {
    scenery->mesh = groundPropsMesh(theme, x, length);
  }
}

}  // namespace rc
