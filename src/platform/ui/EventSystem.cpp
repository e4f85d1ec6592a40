#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiElement.h"

namespace rc {
namespace {

struct CanvasLayer {
  const Canvas* canvas;
  std::vector<UiElement*> elements;  // hierarchy order: bottom first
};

// A subtree whose Animator has "onOff" set is drawn on its way off the screen (faded and slid
// down): the pointer goes through it to what the player sees beneath, or a screen going away
// after its own button was pressed would still take the next tap.
bool animatingAway(const GameObject& object) {
  const Animator* animator = object.getComponent<Animator>();
  return animator && animator->getBool("onOff");
}

void collect(const GameObject& object, std::vector<CanvasLayer>& layers, int layer) {
  if (object.isDestroyed() || !object.activeSelf() || animatingAway(object)) return;
  if (const Canvas* canvas = object.getComponent<Canvas>()) {
    if (!canvas->enabled()) return;
    layers.push_back({canvas, {}});
    layer = static_cast<int>(layers.size()) - 1;
  }
  if (layer >= 0) {
    for (UiElement* e : object.getComponents<UiElement>()) {
      if (e->enabled()) layers[layer].elements.push_back(e);
    }
  }
  for (const auto& child : object.children()) collect(*child, layers, layer);
}

/// Every active element of every enabled canvas with its point in that canvas, topmost first.
std::vector<std::pair<UiElement*, Vec2>> elementsTopmostFirst(const World& world, Vec2 pixel) {
  std::vector<CanvasLayer> layers;
  for (const auto& root : world.roots()) collect(*root, layers, -1);
  // Draw order: by sort order, canvases of equal order in scene order.
  std::stable_sort(layers.begin(), layers.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
    return a.canvas->sortOrder < b.canvas->sortOrder;
  });
  std::vector<std::pair<UiElement*, Vec2>> out;
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    Vec2 point = layer->canvas->toCanvas(pixel);
    for (auto e = layer->elements.rbegin(); e != layer->elements.rend(); ++e) out.emplace_back(*e, point);
  }
  return out;
}

bool isHit(const UiElement& e, Vec2 canvasPoint) { return e.raycastTarget && e.contains(canvasPoint); }

bool takesPointer(const UiElement& e) {
  return dynamic_cast<const Button*>(&e) || dynamic_cast<const InputField*>(&e);
}

/// Where a press lands. Going down from the top, the first raycast target under the point that
/// is, or sits under, a button or input field takes it (a label passes the press to its button).
/// A pointer handler (a touch surface) takes it only when no button lies beneath it, so buttons
/// stay pressable under a full-screen surface. Any other target, such as a panel's shade, stops
/// the search: nothing beneath it is pressed through it.
struct PointerTarget {
  UiElement* selectable = nullptr;
  PointerHandler* handler = nullptr;
  Vec2 point{};
};

UiElement* selectableAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (UiElement* e : o->getComponents<UiElement>()) {
      if (takesPointer(*e) && e->enabled()) return e;
    }
  }
  return nullptr;
}

PointerHandler* handlerAt(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent()) {
    for (PointerHandler* h : o->getComponents<PointerHandler>()) {
      if (h->isActiveAndEnabled()) return h;
    }
  }
  return nullptr;
}

PointerTarget pointerTarget(const World& world, Vec2 pixel) {
  PointerTarget target;
  for (auto [e, point] : elementsTopmostFirst(world, pixel)) {
    if (!isHit(*e, point)) continue;
    if (UiElement* selectable = selectableAt(e->gameObject())) return {selectable, nullptr, point};
    PointerHandler* handler = handlerAt(e->gameObject());
    if (!handler) break;
    if (!target.handler) target = {nullptr, handler, point};
  }
  return target;
}

Vec2 canvasPointOf(const Component& c, Vec2 pixel) {
  if (const auto* e = c.gameObject().getComponent<UiElement>()) return e->canvasPoint(pixel);
  return pixel;
}

}  // namespace

void EventSystem::pointerDown(World& world, Vec2 pixel) {
  pressedButton_.reset();
  pressedHandler_.reset();
  const PointerTarget target = pointerTarget(world, pixel);
  UiElement* selectable = target.selectable;
  auto* field = dynamic_cast<InputField*>(selectable);
  if (!field || !field->focused()) InputField::endEdit();
  if (field) {
    field->focus();
    return;
  }
  if (auto* button = dynamic_cast<Button*>(selectable)) {
    pressedButton_ = button;
    button->pressed_ = button->interactable;
    return;
  }
  if (!target.handler) return;
  pressedHandler_ = target.handler;
  target.handler->onPointerDown(target.point);
}

void EventSystem::pointerUp(World&, Vec2 pixel) {
  Button* button = pressedButton_.get();
  PointerHandler* handler = pressedHandler_.get();
  pressedButton_.reset();
  pressedHandler_.reset();
  if (button) {
    button->pressed_ = false;
    bool over = button->isActiveAndEnabled() && isHit(*button, button->canvasPoint(pixel));
    if (over && button->interactable) button->onClick.invoke();
  }
  if (handler && handler->isActiveAndEnabled()) handler->onPointerUp(canvasPointOf(*handler, pixel));
}

void EventSystem::pointerAt(World& world, Vec2 pixel, bool held) {
  if (Button* button = pressedButton_.get()) {
    button->pressed_ = held && button->interactable && isHit(*button, button->canvasPoint(pixel));
  }
  if (hoverKnown_ && pixel == lastPointer_) return;
  hoverKnown_ = true;
  lastPointer_ = pixel;
  setHovered(dynamic_cast<Button*>(pointerTarget(world, pixel).selectable));
}

void EventSystem::setHovered(Button* button) {
  if (Button* old = hoveredButton_.get()) old->hovered_ = false;
  hoveredButton_ = button;
  if (button) button->hovered_ = true;
}

}  // namespace rc
