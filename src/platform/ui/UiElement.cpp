/*
 * Tests points against a centred rectangle, and converts window pixels through the canvas found by
 * climbing from the object to its ancestors.
 */
#include "platform/ui/UiElement.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace rc {

bool UiElement::contains(Vec2 canvasPoint) const {
  Vec2 offset = canvasPoint - position;
  // Half the size reaches each way from the centre: a width of 100 accepts offsets from -50 to 50.
  return std::abs(offset.x) <= size.x * 0.5f && std::abs(offset.y) <= size.y * 0.5f;
}

Canvas* UiElement::canvas() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (auto* c = o->getComponent<Canvas>()) return c;
  }
  return nullptr;
}

Vec2 UiElement::canvasPoint(Vec2 windowPixels) const {
  const Canvas* c = canvas();
  return c ? c->toCanvas(windowPixels) : windowPixels;
}

}  // namespace rc
