/*
 * Writes the count once, at start, so a theme won later does not change the text until the
 * component starts again. If the text, the progress store or the catalogue is missing, the text
 * keeps what the scene gave it.
 */
#include "skins/OwnedSkinsCounter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "skins/SkinHandler.h"

#include <fmt/format.h>

#include <algorithm>

namespace rc {

void OwnedSkinsCounter::start() {
  Text* text = gameObject().getComponent<Text>();
  const ProgressHandler* progress = ProgressHandler::inst();
  const SkinHandler* catalogue = SkinHandler::inst();
  if (!text || !progress || !catalogue) return;
  // Out of the themes a player can collect: a full collection reads n/n.
  const auto collectable = std::count_if(catalogue->skins.begin(), catalogue->skins.end(),
                                         [](const WorldSkin& skin) { return skin.hasShowcase(); });
  text->text = fmt::format("Owned: {}/{}", progress->boughtSkins.size(), collectable);
}

}  // namespace rc
