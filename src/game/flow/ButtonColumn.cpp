/*
 * Stacks the rows that show and keeps the stack centred. Each update first adds up the heights,
 * then places the rows from the top down, moving only those that are out of place.
 */
#include "game/flow/ButtonColumn.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiElement.h"

namespace rc {
namespace {

// Moves a row and everything drawn with it (a button's label) by `dy` canvas units.
void shift(GameObject& row, float dy) {
  for (UiElement* element : row.getComponentsInChildren<UiElement>(true)) element->position.y += dy;
}

}  // namespace

void ButtonColumn::update() {
  std::vector<UiElement*> shown;
  float height = 0;
  for (const Handle<GameObject>& row : rows) {
    GameObject* object = row.get();
    UiElement* element = object && object->activeSelf() ? object->getComponent<UiElement>() : nullptr;
    if (!element) continue;
    height += (shown.empty() ? 0.0f : gap) + element->size.y;
    shown.push_back(element);
  }
  // Two rows 100 high with gap 30 and middle 960 give height 230 and top 1075, so their centres
  // land at 1025 and 895.
  float top = middle + height * 0.5f;
  for (UiElement* element : shown) {
    const float y = top - element->size.y * 0.5f;
    if (y != element->position.y) shift(element->gameObject(), y - element->position.y);
    top -= element->size.y + gap;
  }
}

}  // namespace rc
