/*
 * Sets world z from two draws of the looks sequence: 0.4 then 0.2 gives -0.4, 0.4 then 0.7 gives
 * 0.4.
 */
#include "game/scenery/randomPosition.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"

namespace rc {

void randomPosition::awake() {
  const float distance = Random::looks().range(0.0f, 1.0f);
  const float z = Random::looks().value() < 0.5f ? -distance : distance;
  Vec3 at = transform().position();
  at.z = z;
  transform().setPosition(at);
}

}  // namespace rc
