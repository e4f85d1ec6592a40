/*
 * Walks the world's canvases and fills a UiDrawList with their elements. draw gathers and sorts
 * the canvases, then stores the list, sprites, time and canvas sizes in members, which must be set
 * before drawTree runs. drawTree hands a Look down the hierarchy, gathering fade, scale and slide.
 * For each enabled element, drawElement gets a rectangle from place and calls the draw method for
 * its kind, which makes the matching list call.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace rc {
namespace {

// How far (canvas units) an Animator's subtree slides down on its way to the off state.
constexpr float kAnimatorSlide = 240.0f;

glm::vec4 rgba(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

HAlign halignOf(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return HAlign::Left;
    case TextAlign::Right:
      return HAlign::Right;
    case TextAlign::Center:
      break;
  }
  return HAlign::Center;
}


}  // namespace

void UiRenderer::draw(World& world, UiDrawList& list, const Sprites& sprites, glm::vec2 screen) {
  std::vector<Canvas*> canvases;
  for (const auto& root : world.roots()) {
    if (root->isDestroyed() || !root->activeSelf()) continue;
    for (Canvas* c : root->getComponentsInChildren<Canvas>()) {
      if (c->enabled()) canvases.push_back(c);
    }
  }
  // Stable, so canvases with equal sortOrder keep the order in which they were gathered.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  time_ = world.time();
  sprites_ = &sprites;
  list_ = &list;
  bool first = true;
  for (Canvas* canvas : canvases) {
    CanvasScaler scaler{canvas->referenceResolution, canvas->match, canvas->screenMatch};
    // One list has one scale: the canvases of a screen share their reference, as the game's do.
    if (first) list.clear(scaler.scaleFactor(screen));
    first = false;
    canvasSize_ = scaler.canvasSize(screen);
    reference_ = canvas->referenceResolution;
    drawTree(canvas->gameObject(), Look{.pivot = canvasSize_ * 0.5f});
  }
  // With no canvas the loop never cleared the list, and the last frame's shapes would stay in it.
  if (first) list.clear(1.0f);
  list_ = nullptr;
}

// Look comes by value, so changes made here reach this object and its children but not its
// siblings.
void UiRenderer::drawTree(GameObject& object, Look look) {
  if (object.isDestroyed() || !object.activeSelf()) return;
  // Set only on direct children of a canvas object; deeper objects inherit it, so a group moves as
  // one.
  if (object.parent() && object.parent()->getComponent<Canvas>()) look.share = UiElement::layoutShare(object, reference_);
  if (auto* group = object.getComponent<CanvasGroup>(); group != nullptr && group->enabled()) {
    if (auto* element = object.getComponent<UiElement>()) {
      // Size zero makes place return the centre itself, already y down. This must come before the
      // group's own scale is multiplied in, or the pivot would be moved by it.
      look.pivot = place(element->placed(reference_, canvasSize_, look.share).centre, {0, 0}, look).min;
    }
    look.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    look.scale *= std::max(group->scale, 0.0f);
  }
  if (auto* animator = object.getComponent<Animator>(); animator != nullptr) {
    float blend = std::clamp(animator->blend("onOff"), 0.0f, 1.0f);
    look.alpha *= 1.0f - blend;
    // The square makes the slide start slowly: a blend of 0.5 halves the alpha but moves only 60
    // of the 240 units.
    look.offset.y += kAnimatorSlide * blend * blend * look.scale;
  }
  if (look.alpha <= 0.0f) return;
  drawElement(object, look);
  for (const auto& child : object.children()) drawTree(*child, look);
}

// y is flipped first because pivot and offset are y down. On a canvas 960 high, a centre at y 200
// becomes 760; scale 0.5 about a pivot at 480 then brings it to 620.
UiRect UiRenderer::place(glm::vec2 centre, glm::vec2 size, const Look& look) const {
  // Canvas units from the lower-left, y up → from the top-left, y down; then the group's scale.
  glm::vec2 c(centre.x, canvasSize_.y - centre.y);
  c = look.pivot + (c - look.pivot) * look.scale + look.offset;
  glm::vec2 s = size * look.scale;
  return {c - s * 0.5f, s};
}

void UiRenderer::drawElement(GameObject& object, const Look& look) {
  for (UiElement* e : object.getComponents<UiElement>()) {
    if (!e->enabled()) continue;
    const UiPlacement at = e->placed(reference_, canvasSize_, look.share);
    const UiRect rect = place(at.centre, at.size, look);
    // The casts rely on kind() naming the element's real class. An Area paints nothing, though its
    // children are still visited.
    switch (e->kind()) {
      case UiElement::Kind::Image:
        drawImage(static_cast<const Image&>(*e), rect, look);
        break;
      case UiElement::Kind::Text:
        drawText(static_cast<const Text&>(*e), rect, look);
        break;
      case UiElement::Kind::Button:
        drawButton(static_cast<const Button&>(*e), rect, look);
        break;
      case UiElement::Kind::InputField:
        drawInputField(static_cast<const InputField&>(*e), rect, look);
        break;
      case UiElement::Kind::Area:
        break;
    }
  }
}

void UiRenderer::drawImage(const Image& image, const UiRect& rect, const Look& look) {
  const Texture* picture = image.sprite.empty() ? nullptr : sprites_->find(image.sprite);
  // Without a fill method the stored amount is ignored and the whole picture is drawn.
  const float fill = image.fill == FillMethod::None ? 1.0f : image.fillAmount();
  list_->image(rect, picture, rgba(image.color, look.alpha), fill, image.cornerRadius * look.scale,
               image.fill == FillMethod::Vertical);
}

// The font size follows the group's scale just as the rectangle does; wrap and fit then shrink
// text that is still too large.
void UiRenderer::drawText(const Text& text, const UiRect& rect, const Look& look) {
  list_->text(rect, text.text,
              {.size = text.fontSize * look.scale,
               .bold = text.bold,
               .color = rgba(text.color, look.alpha),
               .halign = halignOf(text.alignment),
               .wrap = true,
               .shadowOffset = text.shadowOffset * look.scale,
               .fit = true,
               .backdrop = rgba(text.backdrop, look.alpha)});
}

void UiRenderer::drawButton(const Button& button, const UiRect& rect, const Look& look) {
  // The order of the tests matters: a button that is not interactable looks disabled even while
  // pressed or hovered.
  const ButtonState state = !button.interactable ? ButtonState::Disabled
                            : button.pressed()   ? ButtonState::Pressed
                            : button.hovered()   ? ButtonState::Hover
                                                 : ButtonState::Normal;
  // No label is passed, so a caption has to come from another element painted later.
  list_->button({.rect = rect, .state = state, .color = rgba(button.color, look.alpha), .radius = button.cornerRadius * look.scale});
}

void UiRenderer::drawInputField(const InputField& field, const UiRect& rect, const Look& look) {
  // On for the first half of each unit of world time: 3.2 shows the caret, 3.7 hides it.
  const bool caretOn = std::fmod(time_, 1.0) < 0.5;
  list_->inputField({.rect = rect,
                     .text = field.text,
                     .placeholder = field.placeholder,
                     .password = field.password,
                     .focused = field.focused(),
                     .caretVisible = caretOn,
                     .caret = field.caret(),
                     .style = {.size = field.fontSize * look.scale,
                               .color = rgba(field.textColor, look.alpha),
                               .halign = HAlign::Left},
                     .background = rgba(field.color, look.alpha),
                     .radius = 18.0f * look.scale});
}

}  // namespace rc
