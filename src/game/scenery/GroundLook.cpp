/*
 * Fills the renderer once, on waking, so `build`, `length` and the position must be set before
 * then.
 */
#include "game/scenery/GroundLook.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace rc {

void GroundLook::awake() {
  auto* look = gameObject().getComponent<MeshRenderer>();
  if (!build || !look) return;
  look->mesh = build(transform().position().x, length);
}

}  // namespace rc
