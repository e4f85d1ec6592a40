#pragma once
// Button: a rectangle that raises onClick when the pointer goes down and up on it.
//
//   auto& restart = gameOverUi.addChild("restart").addComponent<Button>();
//   restart.position = {540, 600};
//   restart.size = {600, 180};
//   restart.onClick.attach(&gameController, &GameController::invokeRestart);
//   restart.gameObject().addChild("label").addComponent<Text>().text = "RESTART";
//
// The EventSystem drives it: a down on the button presses it, an up over it clicks; an up
// elsewhere (a drag off) only releases it. A button that is not interactable still takes the
// pointer (nothing below it hears the down) but never clicks. The label is a child Text.

#include "platform/core/Event.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiElement.h"

namespace rc {

class Button : public UiElement {
 public:
  Button() : UiElement(Kind::Button) {}

  /// Raised on a click, during the frame's input dispatch (before update).
  Event onClick;
  /// A button that is not interactable is drawn dimmed and does not click.
  bool interactable = true;
  /// Background colour.
  Color color = Color::kWhite;
  /// Radius of the rounded corners in canvas units.
  float cornerRadius = 0.0f;

  /// True while the pointer is over the button (as of its last move) and the button is active.
  bool hovered() const { return hovered_ && isActiveAndEnabled(); }
  /// True while a pointer that went down on this button is held over it.
  bool pressed() const { return pressed_ && isActiveAndEnabled(); }

 private:
  friend class EventSystem;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace rc
