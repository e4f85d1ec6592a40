#pragma once
// AutomaticQuality: tunes the graphics quality level to the machine. Every frame it adds the frame's
// rate to a running mean; every TimeIntervalToAdaptQualitySettings seconds it steps the level down
// when the mean is below LowerFPSThreshold, up when it is above UpperFPSThreshold, and counts the
// evaluation as stable otherwise. After four net stable evaluations, or once the level has swung
// back and forth twice, it removes itself. Each evaluation stores the level in the saved progress.
//
//   GameObject& tuner = world.createObject("AutomaticQuality");
//   tuner.addComponent<AutomaticQuality>();   // works on ProgressHandler::inst()->quality
//
// Frames of no duration and frames longer than a second (a suspended machine, a stalled window) say
// nothing about the rendering speed and are left out of the mean. Without a live progress store or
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

  /// Adds one rate sample to the running mean and returns the new mean.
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
  float currentAverageFps = 0;
  int stability = 0;
  bool lastMovementWasDown = false;
  int flickering = 0;
};

}  // namespace rc
