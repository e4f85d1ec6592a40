#pragma once
// EventSystem: sends the primary pointer to the UI — buttons, input fields and pointer handlers.
//
//   world.addSystem(std::make_unique<InputSystem>());
//   world.addSystem(std::make_unique<EventSystem>());
//   Input::pointerDown(px);  world.advance(0.02);   // presses the button under px...
//   Input::pointerUp(px);    world.advance(0.02);   // ...and clicks it: onClick during this frame
//
// It is a WorldSystem that the InputSystem finds as the World's PointerReceiver and calls from
// its onFrameBegin, once per pointer down and up in the order they happened. On a down it looks
// at every active element of every enabled Canvas, topmost first: a higher Canvas sortOrder is
// on top, and within a canvas what comes later in hierarchy order (drawn later). The topmost
// raycastable Button or InputField under the point takes the pointer; only when there is none
// does the topmost PointerHandler under the point get onPointerDown. A down that does not land
// on the focused InputField ends its edit. The target of a down gets the matching up: a button
// clicks only when released over itself, a handler always hears its up. Targets are held by
// handles, so one destroyed or switched off in between simply gets nothing. A subtree whose
// Animator has "onOff" set (animating away, as the renderer draws it) takes no pointer.

#include "platform/core/Handle.h"
#include "platform/core/WorldSystem.h"
#include "platform/input/PointerReceiver.h"

namespace rc {

class Button;
class PointerHandler;

class EventSystem : public WorldSystem, public PointerReceiver {
 public:
  /// Presses the topmost button, focuses the topmost field, or tells the topmost handler.
  void pointerDown(World& world, Vec2 pixel) override;
  /// Clicks the pressed button if the pointer is over it, or tells the handler that got the down.
  void pointerUp(World& world, Vec2 pixel) override;
  /// Updates the buttons' hovered and pressed looks (the scene is searched only when the pointer moved).
  void pointerAt(World& world, Vec2 pixel, bool held) override;

 private:
  void setHovered(Button* button);

  Handle<Button> pressedButton_;
  Handle<PointerHandler> pressedHandler_;
  Handle<Button> hoveredButton_;
  Vec2 lastPointer_{-1.0f, -1.0f};
  bool hoverKnown_ = false;
};

}  // namespace rc
