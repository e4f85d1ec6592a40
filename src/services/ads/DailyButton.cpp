/*
 * Copies the daily track's state from the game service to the button, the reason text and the HUD
 * mark on every update, so a change in the service shows without any event. Unset handles are
 * skipped.
 */
#include "services/ads/DailyButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/cloud/GameService.h"

namespace rc {

void DailyButton::update() {
  const auto* service = gameObject().world().system<GameService>();
  const GameService::Daily daily = service ? service->daily() : GameService::Daily{.why = "offline"};
  if (Button* press = button.get()) press->interactable = daily.ready;
  if (Text* line = reason.get()) line->text = daily.ready ? "today's track" : daily.why;
  if (GameObject* mark = dailyMark.get()) mark->setActive(service && service->playingDaily());
}

}  // namespace rc
