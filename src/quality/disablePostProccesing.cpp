/*
 * Compares the live preset level, or the saved level when there are no presets, with a threshold
 * and destroys the whole object, not just this component.
 */
#include "quality/disablePostProccesing.h"

#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "progress/ProgressHandler.h"

namespace rc {

void disablePostProccesing::awake() {
  const ProgressHandler* store = ProgressHandler::inst();
  if (!store) return;
  const int level = store->quality ? store->quality->level() : store->graphicQuality;
  if (level <= levelToDisable) destroy(gameObject());
}

}  // namespace rc
