#include "skins/OwnedSkinsCounter.h"

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "skins/SkinHandler.h"

namespace rc {

void OwnedSkinsCounter::start() {
  Text* text = gameObject().getComponent<Text>();
  const ProgressHandler* progress = ProgressHandler::inst();
  const SkinHandler* catalogue = SkinHandler::inst();
  if (!text || !progress || !catalogue) return;
  text->text = fmt::format("Owned: {}/{}", progress->boughtSkins.size(), catalogue->skins.size());
}

}  // namespace rc
