/*
 * While the flag is up, each update jitters the chest around the x and y stored at awake;
 * stopShaking puts it back there.
 */
#include "skins/LootboxInstance.h"

#include "platform/core/Transform.h"
#include "platform/math/Random.h"

namespace rc {

void LootboxInstance::awake() {
  const Vec3 at = transform().position();
  startingPos = {at.x, at.y};
}

void LootboxInstance::update() {
  if (!shaking) return;
  const Vec3 at = transform().position();
  // Offsets start from startingPos, not from the current position, so they never add up into a
  // drift.
  transform().setPosition(
      {startingPos.x + Random::range(0.0f, amount), startingPos.y + Random::range(0.0f, amount), at.z});
}

void LootboxInstance::stopShaking() {
  shaking = false;
  const Vec3 at = transform().position();
  transform().setPosition({startingPos.x, startingPos.y, at.z});
}

}  // namespace rc
