/*
 * Builds the tile's mesh once, on waking; without a recipe or a MeshRenderer the object stays as
 * it was.
 */
#include "scenes/GroundLook.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ThemeMeshes.h"

namespace rc {

void GroundLook::awake() {
  auto* look = gameObject().getComponent<MeshRenderer>();
  if (!recipe || !look) return;
  look->mesh = groundTileMesh(*recipe, transform().position().x, length);
}

}  // namespace rc
