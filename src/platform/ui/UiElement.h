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
// Positions are in canvas units from the lower-left corner of the canvas's reference size, not
// relative to the parent element; the hierarchy orders drawing (later is on top), switches
// subtrees on and off, and keeps a group together on a window of another shape (placed). Elements
// outside any Canvas are neither drawn nor hit.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rc {

class Canvas;

/// Where an element is on the canvas as the window shows it: its centre (canvas units from the
/// lower-left corner of what is visible) and its size.
struct UiPlacement {
  Vec2 centre{0.0f, 0.0f};
  Vec2 size{0.0f, 0.0f};
};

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

  /// True when `canvasPoint` (visible canvas units) lies inside the placed rectangle, its edges
  /// included.
  bool contains(Vec2 canvasPoint) const;
  /// The share of what a canvas shows beyond its reference width and height (on a window of
  /// another shape) by which the elements of `group`, a child of the canvas, move: by where all
  /// of them lie in the layout, a group within its first third keeps to the left (or the bottom),
  /// one within its last third to the right (or the top), any other to the middle. So a group
  /// moves as one, and a panel never parts from its buttons.
  static Vec2 layoutShare(const GameObject& group, Vec2 reference);
  /// Where the element is on a canvas showing `visible` units of a layout made for `reference`,
  /// its group moved by `share` (layoutShare); an element as wide (or as tall) as the layout
  /// spans the visible canvas that way, and one as large as the layout both ways keeps its shape
  /// and covers the canvas.
  UiPlacement placed(Vec2 reference, Vec2 visible, Vec2 share) const;
  /// The same on its own canvas as the window shows it now; as set without a canvas.
  UiPlacement placed() const;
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
