#pragma once
// Canvas: the root of a screen of UI; every UiElement below it (in its subtree) belongs to it.
//
//   GameObject& hud = createObject("Canvas");
//   hud.addComponent<Canvas>().sortOrder = 1;          // drawn over (and hit before) order 0
//   auto& score = hud.addChild("score").addComponent<Text>();
//   score.position = {540, 1800};                      // canvas units, from the lower-left corner
//   Canvas::setScreenSize({540, 960});                 // the window loop, on every resize
//   Vec2 at = canvas.toCanvas(Input::mousePosition()); // {540, 960} → {1080, 1920}
//
// The canvas is laid out for `referenceResolution` and scaled onto the window by one factor (see
// CanvasScaler: by default the whole reference fits), so the layout keeps its proportions on any
// window: a canvas unit is scaleFactor() pixels, and the visible canvas is size() units (the
// reference size when the window has the reference's shape; more one way on another shape, over
// which UiElement::placed spreads the layout). The renderer uses the same mapping.

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/CanvasScaler.h"

namespace rc {

class Canvas : public Component {
 public:
  /// The size the layout is made for, in canvas units.
  Vec2 referenceResolution{1080.0f, 1920.0f};
  /// How the reference is fitted to the window.
  ScreenMatch screenMatch = ScreenMatch::Expand;
  /// With ScreenMatch::WidthOrHeight: 0 scales with the window's width, 1 with its height, in
  /// between a blend.
  float match = 0.5f;
  /// Canvases with a higher order are drawn later, on top, and get the pointer first.
  int sortOrder = 0;

  /// The window size in pixels (set by the window loop; default 1080×1920). A size below one
  /// pixel (a minimised window) is ignored with a warning.
  static void setScreenSize(Vec2 pixels);
  /// The window size in pixels last set.
  static Vec2 screenSize();

  /// Where the game puts a panel "at the screen centre": the middle of the Canvas on `object`
  /// (of the default screen when it has none), each half rounded down to a whole unit, z 0.
  static Vec3 centreOf(const GameObject* object);

  /// Window pixels per canvas unit (1 for a broken reference resolution).
  float scaleFactor() const;
  /// The visible canvas in canvas units.
  Vec2 size() const { return screenSize() / scaleFactor(); }
  /// A point in window pixels (lower-left origin) in canvas units (lower-left origin).
  Vec2 toCanvas(Vec2 windowPixels) const { return windowPixels / scaleFactor(); }
};

}  // namespace rc
