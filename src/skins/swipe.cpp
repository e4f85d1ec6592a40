/*
 * Arrow keys and horizontal drags both end in next() or prev() on the linked screen; a press only
 * stores where it began, and the release measures from there.
 */
#include "skins/swipe.h"

#include "platform/input/Input.h"
#include "skins/skinChanger2.h"

namespace rc {

void swipe::update() {
  skinChanger2* screen = sch.get();
  if (!screen) return;
  if (Input::getKeyDown("right")) screen->next();
  if (Input::getKeyDown("left")) screen->prev();
  if (Input::getButtonDown(Input::kFire1)) pozice = Vec3(Input::mousePosition(), 0);
  if (!Input::getButtonUp(Input::kFire1)) return;
  const float now = Input::mousePosition().x;
  if (pozice.x > now && pozice.x - now >= minSwipe) screen->next();
  if (pozice.x < now && now - pozice.x >= minSwipe) screen->prev();
}

}  // namespace rc
