#include "platform/ui/UiElement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace rc {

namespace {

// The share of the canvas's extra length that moves a group lying from `low` to `high` of a
// layout `length` long: a group within the first third keeps to the start (none of it), one
// within the last third to the end (all of it), any other to the middle (half).
float shareOf(float low, float high, float length) {
  if (high <= length / 3.0f) return 0.0f;
  return low >= length * 2.0f / 3.0f ? 1.0f : 0.5f;
}

// The canvas's child that holds `object` (the canvas's own object for an element on it).
const GameObject* groupOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    if (o->getComponent<Canvas>() || (o->parent() && o->parent()->getComponent<Canvas>())) return o;
  }
  return nullptr;
}

}  // namespace

bool UiElement::contains(Vec2 canvasPoint) const {
  const UiPlacement at = placed();
  const Vec2 offset = canvasPoint - at.centre;
  return std::abs(offset.x) <= at.size.x * 0.5f && std::abs(offset.y) <= at.size.y * 0.5f;
}

Vec2 UiElement::layoutShare(const GameObject& group, Vec2 reference) {
  if (group.getComponent<Canvas>()) return Vec2(0.5f);
  Vec2 low(std::numeric_limits<float>::max());
  Vec2 high(std::numeric_limits<float>::lowest());
  for (const UiElement* e : group.getComponentsInChildren<UiElement>(true)) {
    low = glm::min(low, e->position - e->size * 0.5f);
    high = glm::max(high, e->position + e->size * 0.5f);
  }
  if (low.x > high.x) return Vec2(0.5f);
  return {shareOf(low.x, high.x, reference.x), shareOf(low.y, high.y, reference.y)};
}

UiPlacement UiElement::placed(Vec2 reference, Vec2 visible, Vec2 share) const {
  const Vec2 extra = visible - reference;
  UiPlacement at{.centre = position + extra * share, .size = size};
  // A full-screen element (a picture, a shade, a touch surface) keeps its shape and covers the
  // canvas; a bar across the whole layout (or up it) spans the canvas that way.
  const bool wide = size.x >= reference.x;
  const bool tall = size.y >= reference.y;
  if (wide && tall) {
    at.size = size * std::max(visible.x / reference.x, visible.y / reference.y);
  } else if (wide) {
    at.size.x += extra.x;
  } else if (tall) {
    at.size.y += extra.y;
  }
  return at;
}

UiPlacement UiElement::placed() const {
  const Canvas* c = canvas();
  const GameObject* group = groupOf(gameObject());
  if (!c || !group) return {.centre = position, .size = size};
  return placed(c->referenceResolution, c->size(), layoutShare(*group, c->referenceResolution));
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
