/*
 * Grows a chain of copies, with lastPrefab carrying the newest link from one key press to the
 * next.
 */
#include "game/scenery/pathCreat.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace rc {

void pathCreat::update() {
  if (!Input::getKeyDown("space")) return;
  const GameObject* last = lastPrefab.get();
  if (!last || !segmentTemplate.isValid()) return;
  // The copy becomes the new base: with offset 2, three presses land at +2, +4 and +6 from the
  // first link.
  lastPrefab = instantiate(segmentTemplate, last->transform().position() + Vec3(offset, 0, 0), kIdentityRotation);
}

}  // namespace rc
