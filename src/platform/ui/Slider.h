#pragma once
// Slider: a horizontal value from 0 to 1 set by the pointer. It sits on an object whose
// UiElement (usually an Image: the track) it is hit through; a press sets the value where the
// pointer is, and while the pointer is held the value follows it across the track, the ends
// included. `fill` (an Image filled from the left) shows the value.
//
//   Image& track = panel.addChild("musicVolume").addComponent<Image>();
//   track.position = {540, 700};
//   track.size = {600, 60};
//   auto& slider = track.gameObject().addComponent<Slider>();
//   slider.fill = &fillImage;
//   slider.onValueChanged.attach(&mixerView, &MixerView::apply);
//   slider.setValue(0.8f);            // shown; onValueChanged is not raised

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

namespace rc {

class Image;
class UiElement;

class Slider : public PointerHandler {
 public:
  /// Shows the value as its fill amount.
  Handle<Image> fill;
  /// Raised whenever the pointer changes the value (after the change).
  Event onValueChanged;

  float value() const { return value_; }
  /// Sets and shows the value (clamped to 0..1, a NaN counts as 0) without raising onValueChanged.
  void setValue(float value);

  void onPointerDown(Vec2 canvasPoint) override;
  void onPointerUp(Vec2 canvasPoint) override;

 protected:
  void update() override;

 private:
  void follow(Vec2 canvasPoint);

  float value_ = 1.0f;
  bool held_ = false;
};

}  // namespace rc
