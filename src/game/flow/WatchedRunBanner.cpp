/*
 * Rewrites the banner's line on each update from the live game controller's status and level.
 */
#include "game/flow/WatchedRunBanner.h"

#include "game/flow/GameController.h"
#include "platform/ui/Text.h"

namespace rc {

void WatchedRunBanner::update() {
  Text* line = text.get();
  const GameController* game = GameController::inst();
  if (!line || !game) return;
  // With no player and run 12 this gives "WATCHING RUN 12", then "RUN 12 ENDED AT LEVEL 5".
  const std::string whose = player.empty() ? "RUN " + std::to_string(run) : player + "'S RUN";
  line->text = game->GameStatus() == StatusMW::GAMEOVER ? whose + " ENDED AT LEVEL " + std::to_string(game->Level())
                                                        : "WATCHING " + whose;
}

}  // namespace rc
