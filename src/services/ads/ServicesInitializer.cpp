/*
 * Starts the world's ad service on waking; a missing or already initialised service is left alone.
 */
#include "services/ads/ServicesInitializer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/AdService.h"

namespace rc {

void ServicesInitializer::awake() {
  AdService* ads = AdService::find(gameObject().world());
  if (ads && !ads->isInitialized()) ads->initialize();
}

}  // namespace rc
