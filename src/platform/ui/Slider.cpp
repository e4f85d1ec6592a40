/*
 * Press, release and each update while held all go through follow, which turns the pointer's x
 * into a share of the placed track and passes it to setValue.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace rc {

void Slider::setValue(float value) {
  value_ = shareOrZero(value);
  if (Image* shown = fill.get()) shown->setFillAmount(value_);
}

void Slider::onPointerDown(Vec2 canvasPoint) {
  held_ = true;
  follow(canvasPoint);
}

void Slider::onPointerUp(Vec2 canvasPoint) {
  if (held_) follow(canvasPoint);
  held_ = false;
}

// While held, the value follows the pointer even where no pointer event reaches the slider.
void Slider::update() {
  if (!held_) return;
  if (const UiElement* track = gameObject().getComponent<UiElement>()) {
    follow(track->canvasPoint(Input::mousePosition()));
  }
}

void Slider::follow(Vec2 canvasPoint) {
  const UiElement* track = gameObject().getComponent<UiElement>();
  if (!track) return;
  const UiPlacement at = track->placed();
  if (at.size.x <= 0) return;
  const float left = at.centre.x - at.size.x * 0.5f;
  const float before = value_;
  // With the centre at 540 and width 600, left is 240, so x = 390 gives 0.25; setValue clamps
  // points past the ends.
  setValue((canvasPoint.x - left) / at.size.x);
  // Compared after clamping, so dragging further past an end raises nothing.
  if (value_ != before) onValueChanged.invoke();
}

}  // namespace rc
