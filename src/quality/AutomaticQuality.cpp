#include "quality/AutomaticQuality.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "progress/PlayerSettings.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

constexpr int kTopLevel = QualitySettings::kLevelCount - 1;
// Net stable evaluations after which the level is kept for good.
constexpr int kStableEnough = 3;
// Reversals of direction after which the level is kept where a step down brought it.
constexpr int kFlickerLimit = 2;

QualitySettings* presets() {
  ProgressHandler* store = ProgressHandler::inst();
  return store ? store->quality : nullptr;
}

const char* levelName(const QualitySettings& quality) {
  return QualitySettings::levels()[static_cast<std::size_t>(quality.level())].name;
}

template <class... Args>
void devLog(fmt::format_string<Args...> format, Args&&... args) {
  if (log::developmentBuild()) log::info(format, std::forward<Args>(args)...);
}

}  // namespace

// The mean is the frames shown divided by the time they took: a mean of the per-frame rates
// would weigh a short frame as much as a long one, and on uneven frames report a third more
// frames a second than were shown. A sample of rate r is one frame of 1 / r seconds.
float AutomaticQuality::UpdateCumulativeAverageFPS(float newFPS) {
  if (!(newFPS > 0)) return currentAverageFps;
  ++numberOfDataPoints;
  measuredSeconds += 1.0 / newFPS;
  currentAverageFps = static_cast<float>(numberOfDataPoints / measuredSeconds);
  return currentAverageFps;
}

// Without a PlayerSettings instance the tuning counts as switched on.
bool AutomaticQuality::switchedOff() {
  const PlayerSettings* settings = PlayerSettings::inst();
  return settings && !settings->automaticQuality();
}

void AutomaticQuality::start() {
  if (switchedOff()) {
    destroy(*this);
    return;
  }
  if (!presets()) {
    log::info("Automatic quality: no quality presets to tune in this run");
    destroy(*this);
    return;
  }
  startRoutine(AdaptQuality());
}

void AutomaticQuality::update() {
  // The player switched the tuning off: the level stays where it is.
  if (switchedOff()) {
    destroy(*this);
    return;
  }
  // A hidden window or a paused game draws frames nobody sees, or none: not the machine's speed.
  QualitySettings* quality = presets();
  if (quality && !quality->framesMeasurable()) return;
  const float frame = Time::deltaTime();
  if (frame <= 0 || frame > kLongestSampledFrame) return;
  UpdateCumulativeAverageFPS(1.0f / frame);
}

Routine AutomaticQuality::AdaptQuality() {
  for (;;) {
    co_await WaitForSeconds{TimeIntervalToAdaptQualitySettings};
    QualitySettings* quality = presets();
    if (!quality) {
      destroy(*this);
      co_return;
    }
    // An interval without a measured frame (hidden or paused throughout) says nothing.
    if (numberOfDataPoints == 0) continue;
    const bool ends = evaluate(*quality);
    numberOfDataPoints = 0;
    measuredSeconds = 0;
    currentAverageFps = 0;
    storeLevel(*quality);
    if (ends) {
      destroy(*this);
      co_return;
    }
  }
}

bool AutomaticQuality::evaluate(QualitySettings& quality) {
  devLog("Current Average Framerate is: {}", currentAverageFps);
  bool ends = false;
  // With the default thresholds, a mean from 25 to 40, both included, counts as stable; at the top
  // level a higher mean does too, as there is nothing left to raise.
  if (currentAverageFps < LowerFPSThreshold) {
    ends = stepDown(quality);
  } else if (!(currentAverageFps > UpperFPSThreshold)) {
    ++stability;
  } else if (quality.level() >= kTopLevel) {
    devLog("Quality already at: {}", levelName(quality));
    ++stability;
  } else {
    stepUp(quality);
  }
  // Each step takes one off the count, so one step down followed by five stable evaluations gives
  // -1 + 5 = 4 and ends the tuning.
  if (stability > kStableEnough) {
    devLog("Framerate is stable now, removing automatic adaptation.");
    ends = true;
  }
  return ends;
}

bool AutomaticQuality::stepDown(QualitySettings& quality) {
  quality.decreaseLevel(false);
  --stability;
  // The flag starts as false, so a first step down already counts as one reversal. Down, up, down
  // gives 1, 2, 3 and ends at the last step, since stepUp counts reversals but does not test the
  // limit.
  if (!lastMovementWasDown) ++flickering;
  lastMovementWasDown = true;
  devLog("Reducing Quality Level, now {}", levelName(quality));
  if (flickering < kFlickerLimit) return false;
  devLog("Flickering detected, staying at {} to stabilise.", levelName(quality));
  return true;
}

void AutomaticQuality::stepUp(QualitySettings& quality) {
  quality.increaseLevel(false);
  --stability;
  if (lastMovementWasDown) ++flickering;
  lastMovementWasDown = false;
  devLog("Increasing Quality Level, now {}", levelName(quality));
}

void AutomaticQuality::storeLevel(const QualitySettings& quality) {
  ProgressHandler* store = ProgressHandler::inst();
  if (!store) return;
  store->setGraphicQuality(quality.level());
  SaveSystem::SaveProgress(*store);
}

}  // namespace rc
