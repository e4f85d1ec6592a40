/*
 * Fills both lines once at start from the controller's combo counters, and leaves them alone
 * without a controller.
 */
#include "game/flow/comboText.h"

#include <fmt/format.h>

#include "game/flow/GameController.h"
#include "platform/ui/Text.h"

namespace rc {

void comboText::start() {
  const GameController* game = GameController::inst();
  if (!game) return;
  if (Text* t = text1.get()) t->text = "COMBO x" + std::to_string(game->ComboCounter);
  if (Text* t = text2.get()) {
    // With ComboFrom 3 and ComboValue 5, a count of 4 shows +10 and a count of 2 shows nothing.
    t->text = game->ComboCounter < game->ComboFrom
                  ? std::string()
                  : fmt::format("+{}", game->ComboValue * (game->ComboCounter - game->ComboFrom + 1));
  }
}

}  // namespace rc
