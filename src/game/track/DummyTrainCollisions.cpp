/*
 * Both contact hooks end in touched(), which sets `collided` before raising the event, so a
 * contact during the listeners' work is ignored.
 */
#include "game/track/DummyTrainCollisions.h"

#include "game/Tags.h"
#include "game/track/PathsManager.h"
#include "platform/core/GameObject.h"

namespace rc {

void DummyTrainCollisions::touched(const GameObject& other) {
  if (collided || !other.compareTag(tag::kCoin)) return;
  collided = true;
  if (PathsManager* paths = PathsManager::inst()) paths->CantFinishPath.invoke();
}

}  // namespace rc
