#pragma once
// UiRenderer: draws the World's canvases — images, texts, buttons and input fields — into a
// UiDrawList, canvases by sort order and each one's elements in hierarchy order (later on top).
//
//   rc::UiRenderer ui;
//   rc::UiDrawList list(fonts, 1.0f);
//   ui.draw(world, list, sprites, window->drawableSize());
//   renderer->render(scene->frame(world), &list);
//
// Elements are placed by their canvas's scaling (centres in canvas units from the lower-left
// corner). A CanvasGroup above an element fades and scales it; an Animator's "onOff" blend fades
// its subtree out and slides it down as the blend goes to 1 (the off state). A focused input
// field's caret blinks twice a second by game time.

#include <glm/glm.hpp>

#include "platform/render/Sprites.h"
#include "platform/render/UiDrawList.h"

namespace rc {

class Button;
class Canvas;
class GameObject;
class Image;
class InputField;
class Text;
class World;

class UiRenderer {
 public:
  /// Empties `list` and fills it with every active canvas of `world` for a `screen`-pixel window.
  void draw(World& world, UiDrawList& list, const Sprites& sprites, glm::vec2 screen);

 private:
  struct Look {
    float alpha = 1.0f;
    float scale = 1.0f;
    glm::vec2 pivot{0.0f};   // canvas units, y down
    glm::vec2 offset{0.0f};  // canvas units, y down
    glm::vec2 share{0.5f};   // of the canvas beyond its reference, by which the group moves
  };

  void drawTree(GameObject& object, Look look);
  void drawElement(GameObject& object, const Look& look);
  void drawImage(const Image& image, const UiRect& rect, const Look& look);
  void drawText(const Text& text, const UiRect& rect, const Look& look);
  void drawButton(const Button& button, const UiRect& rect, const Look& look);
  void drawInputField(const InputField& field, const UiRect& rect, const Look& look);
  UiRect place(glm::vec2 centre, glm::vec2 size, const Look& look) const;

  UiDrawList* list_ = nullptr;
  const Sprites* sprites_ = nullptr;
  glm::vec2 canvasSize_{0.0f};
  glm::vec2 reference_{0.0f};  // the layout size of the canvas being drawn
  double time_ = 0.0;
};

}  // namespace rc
