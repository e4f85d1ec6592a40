#pragma once
// PointerHandler: a component that hears the primary pointer go down on its object's UiElement,
// and the matching up. The game's touch surface is a transparent full-screen UiElement with a
// PointerHandler on the same object.
//
//   class TouchSurface : public PointerHandler {
//     void onPointerDown(Vec2) override { train->charging = true; }
//     void onPointerUp(Vec2) override { train->launch(); }
//   };
//   touchObject.addComponent<UiElement>().size = {1080, 1920};
//   touchObject.addComponent<TouchSurface>();
//
// The EventSystem calls these during the frame's input dispatch, before any update. A handler
// that got the down always gets its up, wherever the pointer is then, unless it was destroyed or
// deactivated meanwhile. A handler on an object without a UiElement is never hit.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rc {

class PointerHandler : public Component {
 public:
  /// The pointer went down on this handler's element at `canvasPoint` (canvas units).
  virtual void onPointerDown(Vec2 /*canvasPoint*/) {}
  /// The pointer that went down here went up at `canvasPoint`, over the element or not.
  virtual void onPointerUp(Vec2 /*canvasPoint*/) {}
};

}  // namespace rc
