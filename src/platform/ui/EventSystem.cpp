#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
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

void collect(const GameObject& object, std::vector<CanvasLayer>& layers, int layer) {
  if (object.isDestroyed() || !object.activeSelf()) return;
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

/// The topmost raycastable button or input field under the point.
UiElement* topSelectable(const World& world, Vec2 pixel) {
  for (auto [e, point] : elementsTopmostFirst(world, pixel)) {
    if (takesPointer(*e) && isHit(*e, point)) return e;
  }
  return nullptr;
}

std::pair<PointerHandler*, Vec2> topHandler(const World& world, Vec2 pixel) {
  for (auto [e, point] : elementsTopmostFirst(world, pixel)) {
    if (!isHit(*e, point)) continue;
    for (PointerHandler* h : e->gameObject().getComponents<PointerHandler>()) {
      if (h->isActiveAndEnabled()) return {h, point};
    }
  }
  return {nullptr, {}};
}

Vec2 canvasPointOf(const Component& c, Vec2 pixel) {
  if (const auto* e = c.gameObject().getComponent<UiElement>()) return e->canvasPoint(pixel);
  return pixel;
}

}  // namespace

void EventSystem::pointerDown(World& world, Vec2 pixel) {
  pressedButton_.reset();
  pressedHandler_.reset();
  UiElement* selectable = topSelectable(world, pixel);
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
  auto [handler, handlerPoint] = topHandler(world, pixel);
  if (!handler) return;
  pressedHandler_ = handler;
  handler->onPointerDown(handlerPoint);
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
  setHovered(dynamic_cast<Button*>(topSelectable(world, pixel)));
}

void EventSystem::setHovered(Button* button) {
  if (Button* old = hoveredButton_.get()) old->hovered_ = false;
  hoveredButton_ = button;
  if (button) button->hovered_ = true;
}

}  // namespace rc
