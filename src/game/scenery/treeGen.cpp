/*
 * Scatters trees and occasional stones as children of its object. After the initial delay the
 * routine places them all in one go, without yielding between trees.
 */
#include "game/scenery/treeGen.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc {

void treeGen::start() { startRoutine(plant()); }

Routine treeGen::plant() {
  co_await WaitForSeconds{kDelaySeconds};
  if (treePrefabArray.empty()) {
    log::warn("treeGen on {} has no trees to place", gameObject().name());
    co_return;
  }
  const int kinds = static_cast<int>(treePrefabArray.size());
  // With pocetStromu 60 the stones come at k = 50 and k = 25; below 25 there are none.
  for (int k = pocetStromu; k >= 1; --k) {
    // Separate statements fix the order of the four draws, which would be unspecified among the
    // arguments of one call.
    const float s1 = Random::looks().value();
    const float dx = Random::looks().range(0.0f, 1.0f);
    const float s2 = Random::looks().value();
    const float dz = Random::looks().range(0.0f, 1.0f);
    pozice_ = transform().position() + Vec3(s1 < 0.5f ? -dx : dx, 0.0f, s2 < 0.5f ? -dz : dz);
    if (k % 25 == 0) instantiate(stonePrefab, pozice_, kIdentityRotation, &gameObject());
    instantiate(treePrefabArray[static_cast<std::size_t>(Random::looks().range(0, kinds))], pozice_,
                kIdentityRotation, &gameObject());
  }
}

}  // namespace rc
