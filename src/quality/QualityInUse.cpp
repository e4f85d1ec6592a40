/*
 * Every update rebuilds the whole line from the level in force, then adds the suffix if the
 * current world holds an AutomaticQuality, so the suffix goes once that component is gone.
 */
#include "quality/QualityInUse.h"

#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "quality/AutomaticQuality.h"

namespace rc {
namespace {

int levelInUse(const ProgressHandler& store) {
  const int level = store.quality ? store.quality->level() : store.graphicQuality;
  // The result indexes levels() unchecked, so a level of -1 or kLevelCount becomes 0 here.
  return level < 0 || level >= QualitySettings::kLevelCount ? 0 : level;
}

}  // namespace

void QualityInUse::update() {
  Text* text = line.get();
  const ProgressHandler* store = ProgressHandler::inst();
  if (!text || !store) return;
  text->text = std::string("In use: ") + QualitySettings::levels()[static_cast<std::size_t>(levelInUse(*store))].name;
  const World* world = World::current();
  if (world && world->findObjectOfType<AutomaticQuality>()) text->text += " \u00b7 automatic";
}

}  // namespace rc
