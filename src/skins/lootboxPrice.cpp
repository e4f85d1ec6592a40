/*
 * Rewrites the text every frame from the progress store, so a new price shows without an event.
 */
#include "skins/lootboxPrice.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"

namespace rc {

void lootboxPrice::update() {
  const ProgressHandler* progress = ProgressHandler::inst();
  if (Text* text = gameObject().getComponent<Text>(); text && progress) {
    text->text = std::to_string(progress->LootBoxPrice());
  }
}

}  // namespace rc
