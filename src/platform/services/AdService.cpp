/*
 * Looks up the ad service among the systems of a World.
 */
#include "platform/services/AdService.h"

#include "platform/core/World.h"

namespace rc {

AdService* AdService::find(const World& world) { return world.system<AdService>(); }

}  // namespace rc
