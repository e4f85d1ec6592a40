#pragma once
// UiElement: a rectangle of a canvas — the base of Text, Image, Button and InputField, and on its
// own an invisible hit area (a touch surface with a PointerHandler on the same object).
//
//   auto& surface = canvasObject.addChild("touch").addComponent<UiElement>();
//   surface.position = {540, 960};                      // its centre, in canvas units
//   surface.size = {1080, 1920};                        // the whole reference canvas
//   surface.gameObject().addComponent<TouchSurface>();  // a PointerHandler
//   if (surface.contains(surface.canvasPoint(Input::mousePosition()))) ...
//
// Positions are in canvas units from the lower-left corner of the canvas, not relative to the
// parent element; the hierarchy only orders drawing (later is on top) and switches subtrees on
// and off. Elements outside any Canvas are neither drawn nor hit.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rc {

class Canvas;

class UiElement : public Component {
 public:
  /// What an element draws as. Each drawing class names its own as it is made, so the renderer,
  /// which passes every element every frame, tells them apart without a cast; a class derived
  /// from one of them draws as it does.
  enum class Kind { Area, Image, Text, Button, InputField };

  UiElement() = default;

  /// The centre, in canvas units from the canvas's lower-left corner.
  Vec2 position{0.0f, 0.0f};
  /// Width and height in canvas units.
  Vec2 size{100.0f, 100.0f};
  /// Whether the pointer can hit it (buttons, input fields, pointer handlers).
  bool raycastTarget = true;

  /// True when `canvasPoint` lies inside the rectangle, its edges included.
  bool contains(Vec2 canvasPoint) const;
  /// The nearest Canvas on this object or an ancestor, or nullptr.
  Canvas* canvas() const;
  /// A point in window pixels (lower-left origin) in this element's canvas units; unchanged when
  /// the element has no canvas.
  Vec2 canvasPoint(Vec2 windowPixels) const;
  /// What it draws as (an Area draws nothing).
  Kind kind() const { return kind_; }

 protected:
  explicit UiElement(Kind kind) : kind_(kind) {}

 private:
  Kind kind_ = Kind::Area;
};

}  // namespace rc
