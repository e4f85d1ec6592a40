/*
 * Routes trigger events through show(), which looks up the MeshRenderer each time and does nothing
 * when the object has none.
 */
#include "game/scenery/showMeOnTouch.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace rc {

void showMeOnTouch::onTriggerEnter(GameObject&) { show(true); }
void showMeOnTouch::onTriggerExit(GameObject&) { show(false); }

void showMeOnTouch::show(bool shown) {
  if (auto* renderer = gameObject().getComponent<MeshRenderer>()) renderer->setEnabled(shown);
}

}  // namespace rc
