#pragma once
// AutomaticQuality: tunes the graphics quality level to the machine. It counts the frames shown and
// the time they took (their mean rate is frames ÷ seconds); every TimeIntervalToAdaptQualitySettings seconds it steps the level down
// when the mean is below LowerFPSThreshold, up when it is above UpperFPSThreshold, and counts the
// evaluation as stable otherwise. After four net stable evaluations, or once the level has swung
// back and forth twice, it removes itself. Each evaluation stores the level in the saved progress.
//
//   GameObject& tuner = world.createObject("AutomaticQuality");
//   tuner.addComponent<AutomaticQuality>();   // works on ProgressHandler::inst()->quality
//
// Frames of no duration, frames longer than a second (a suspended machine, a stalled window) and
// frames while the presets say frames are not measurable (a hidden window, a paused game) say
// nothing about the rendering speed and are left out of the mean; an interval without one
// measured frame is no evaluation. Without a live progress store or
// without quality presets (a headless run) the component measures nothing and removes itself.

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rc {

class QualitySettings;

class AutomaticQuality : public Component {
 public:
  /// Frames longer than this many seconds are not a rate sample.
  static constexpr float kLongestSampledFrame = 1.0f;

  float TimeIntervalToAdaptQualitySettings = 10;
  float LowerFPSThreshold = 25;
  float UpperFPSThreshold = 40;

  /// Adds one frame shown at `newFPS` (a frame of 1 / newFPS seconds) to the measurement and returns
  /// the new mean rate, frames ÷ seconds; a rate that is not positive is no frame.
  float UpdateCumulativeAverageFPS(float newFPS);

 protected:
  void start() override;
  void update() override;

 private:
  /// The player turned the tuning off in the settings.
  static bool switchedOff();
  Routine AdaptQuality();
  /// One evaluation of the mean; true when the adaptation ends.
  bool evaluate(QualitySettings& quality);
  bool stepDown(QualitySettings& quality);
  void stepUp(QualitySettings& quality);
  void storeLevel(const QualitySettings& quality);

  int numberOfDataPoints = 0;
  double measuredSeconds = 0;  // the time the measured frames took
  float currentAverageFps = 0;
  int stability = 0;
  bool lastMovementWasDown = false;
  int flickering = 0;
};

}  // namespace rc
