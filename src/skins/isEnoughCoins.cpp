/*
 * Compares the player's coins with the handler's price every frame and writes the verdict on the
 * button's line, so it follows a change of either without an event. When the store, the handler or
 * the line is missing, nothing is touched.
 */
#include "skins/isEnoughCoins.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "skins/LootboxHandler.h"

namespace rc {
namespace {

constexpr Color kGrey{0.4528302f, 0.4528302f, 0.4528302f, 1.0f};

}  // namespace

void isEnoughCoins::update() {
  const ProgressHandler* progress = ProgressHandler::inst();
  GameObject* holder = price.get();
  const LootboxHandler* handler = holder ? holder->getComponent<LootboxHandler>() : nullptr;
  Text* line = notEnough.get();
  if (!progress || !handler || !line) return;
  // Exactly the price is enough: 100 coins pay for a box at 100, 99 do not.
  if (progress->coins >= handler->LootboxPrice()) {
    line->text = "Buy";
    return;
  }
  line->text = "Not enough";
  // The button's picture: an Image, or the Button's own colour.
  if (auto* image = gameObject().getComponent<Image>()) {
    image->setColor(kGrey);
  } else if (auto* button = gameObject().getComponent<Button>()) {
    button->color = kGrey;
  }
}

}  // namespace rc
