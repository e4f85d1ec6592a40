/*
 * Each click reads the level in force afresh, so a change made elsewhere since the last click is
 * the starting point, and passes the next level to the presets, the store, the label and the
 * particle flag.
 */
#include "quality/qualitySettings.h"

#include "platform/render/QualitySettings.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

constexpr int kHighest = 2;

int currentLevel() {
  const ProgressHandler* store = ProgressHandler::inst();
  if (!store) return 0;
  return store->quality ? store->quality->level() : store->graphicQuality;
}

void setParticles(int level) {
  if (ProgressHandler* store = ProgressHandler::inst()) store->particle = level != 0;
}

}  // namespace

void qualitySettings::start() {
  quality = currentLevel();
  setText();
  setParticles(quality);
}

void qualitySettings::changeQuality() {
  const int now = currentLevel();
  // Level 1 gives 2, while 2 and anything above it give 0.
  const int next = now >= kHighest ? 0 : now + 1;
  if (ProgressHandler* store = ProgressHandler::inst()) {
    if (store->quality) store->quality->setLevel(next, true);
    store->setGraphicQuality(next);
    SaveSystem::SaveProgress(*store);
  }
  quality = next;
  setText();
  setParticles(next);
}

void qualitySettings::setText() {
  static constexpr const char* kLabels[] = {"Low quality", "Medium quality", "High quality"};
  Text* label = btn.get();
  // kLabels has entries for 0 to 2 only, so a start at level 3 must stop here.
  if (!label || quality < 0 || quality > kHighest) return;
  label->text = kLabels[quality];
}

}  // namespace rc
