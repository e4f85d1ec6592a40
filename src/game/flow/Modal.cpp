/*
 * Ties a pause to the panel's life: its start pauses the game, and Delete resumes it.
 */
#include "game/flow/Modal.h"

#include "game/flow/GameController.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace rc {

void Modal::start() {
  if (GameController* game = GameController::inst()) game->gamePause();
  if (Text* t = txt_title.get()) t->text = title;
  if (Text* t = txt_text.get()) t->text = text;
}

void Modal::Delete() {
  // Without a live controller the resume is skipped, but the panel is still removed.
  if (GameController* game = GameController::inst()) game->gameResume();
  destroy(gameObject());
}

}  // namespace rc
