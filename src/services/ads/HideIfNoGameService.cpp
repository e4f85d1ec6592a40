/*
 * Destroys its own object at start when the world has no game service or the service is not
 * initialised.
 */
#include "services/ads/HideIfNoGameService.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "services/cloud/GameService.h"

namespace rc {

void HideIfNoGameService::start() {
  const auto* service = gameObject().world().system<GameService>();
  if (!service || !service->isInitialised()) destroy(gameObject());
}

}  // namespace rc
