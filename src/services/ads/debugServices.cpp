/*
 * Looks up the text and the game service afresh on each update, so either may be absent: without a
 * service the line reads as not OK.
 */
#include "services/ads/debugServices.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "services/cloud/GameService.h"

namespace rc {

void debugServices::update() {
  Text* text = gameObject().getComponent<Text>();
  if (!text) return;
  const auto* service = gameObject().world().system<GameService>();
  const bool ok = service && service->isInitialised();
  text->text = std::string(GameService::kName) + (ok ? " OK" : " NENI OK");
}

}  // namespace rc
