/*
 * Slides its object along x after the track every frame and, on the camera alone, switches to a
 * showcase view while the upgrade flag is set.
 */
#include "game/train/MoveCamera.h"

#include "game/track/PathsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace rc {

void MoveCamera::update() {
  if (Input::getKeyDown("u") && !goToUpgrade) goToUpgrade = true;
  const bool released = Input::getKeyUp("u");
  // Releasing the key clears the flag even if upgradeOn set it.
  if (released || !goToUpgrade) {
    goToUpgrade = false;
    follow();
  } else if (isCamera) {
    showUpgrade();
  } else {
    follow();
  }
}

void MoveCamera::follow() {
  if (const PathsManager* paths = PathsManager::inst()) {
    const Vec3 here = transform().position();
    const Vec3 target(paths->Distance() + xOffset, here.y, here.z);
    transform().setPosition(moveTowards(here, target, kFollowStep));
  }
  if (!isCamera) return;
  if (const GameObject* holder = cameraHolder.get()) {
    // The turn is capped per frame: speed 90 at 60 frames a second allows 1.5 degrees, and the
    // default speed of 0 allows none.
    transform().setRotation(
        rotateTowards(transform().rotation(), holder->transform().rotation(), speed * Time::deltaTime()));
  }
}

void MoveCamera::showUpgrade() {
  transform().lookAt(kShowcasePoint);
  if (const GameObject* holder = trainCameraHolder.get()) {
    transform().setPosition(
        moveTowards(transform().position(), holder->transform().position(), kUpgradeStep));
  }
}

}  // namespace rc
