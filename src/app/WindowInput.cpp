/*
 * Routes window events to Input and InputField. Mouse, finger and space bar presses meet in
 * press() and release(), where holder_ and finger_ record who owns the one pointer, so a release
 * counts only if it matches the press. A focused text field diverts key downs to editKey(), while
 * key ups go to Input regardless.
 */
#include "app/WindowInput.h"

#include "platform/input/Input.h"
#include "platform/ui/InputField.h"

namespace rc {
namespace {

constexpr int kLeftButton = 1;

// Window pixels (top-left origin, y down) as Input's pixels (lower-left origin, y up).
Vec2 fromBottom(glm::vec2 windowPixel, glm::vec2 drawable) {
  // Flips y: in a window 720 pixels high, y 100 becomes 620.
  return {windowPixel.x, drawable.y - windowPixel.y};
}

bool typing() { return InputField::focusedField() != nullptr; }

}  // namespace

void WindowInput::handle(const WindowEvent& event, glm::vec2 drawable) {
  switch (event.type) {
    case WindowEventType::PointerDown:
    case WindowEventType::PointerUp:
    case WindowEventType::PointerMove:
      pointerEvent(event, drawable);
      break;
    case WindowEventType::KeyDown:
      if (typing()) {
        editKey(event);
      } else if (!event.repeat) {
        keyDown(event, drawable);
      }
      break;
    case WindowEventType::KeyUp:
      // Not gated by typing(): a key pressed before a field took the focus must still come up, and
      // the space bar must let go of the pointer.
      keyUp(event, drawable);
      break;
    case WindowEventType::TextInput:
      InputField::typeText(event.text);
      break;
    default:
      break;
  }
}

void WindowInput::releaseAll() {
  Input::releaseAll();
  // Without this reset the pointer would stay owned and later presses would be refused. The old
  // holder's late release no longer matches and is dropped.
  holder_ = Holder::None;
  finger_ = -1;
}

void WindowInput::press(Holder by, glm::vec2 pixel, std::int64_t finger) {
  if (holder_ != Holder::None) return;
  holder_ = by;
  finger_ = finger;
  Input::pointerDown(pixel);
}

void WindowInput::release(Holder by, glm::vec2 pixel, std::int64_t finger) {
  if (holder_ != by || finger_ != finger) return;
  holder_ = Holder::None;
  finger_ = -1;
  Input::pointerUp(pixel);
}

void WindowInput::pointerEvent(const WindowEvent& event, glm::vec2 drawable) {
  const Vec2 at = fromBottom(event.position, drawable);
  const bool touch = event.finger >= 0;
  const Holder source = touch ? Holder::Finger : Holder::Mouse;
  if (event.type == WindowEventType::PointerMove) {
    // The mouse hovering moves the pointer too; a finger only while it holds it.
    if (holder_ == source && finger_ == event.finger) {
      Input::pointerMove(at);
    } else if (!touch && holder_ == Holder::None) {
      // Skipped while a finger or the space bar holds the pointer, so a stray mouse cannot drag
      // their press.
      Input::pointerMove(at);
    }
    return;
  }
  if (!touch && event.button != kLeftButton) return;
  if (event.type == WindowEventType::PointerDown) {
    press(source, at, event.finger);
  } else {
    release(source, at, event.finger);
  }
}

void WindowInput::editKey(const WindowEvent& event) {
  const std::string& key = event.key;
  if (key == "backspace") {
    InputField::backspace();
  } else if (key == "delete") {
    InputField::deleteForward();
  } else if (key == "left" || key == "right") {
    InputField::moveCaret(key == "left" ? -1 : 1);
  } else if (key == "home") {
    InputField::home();
  } else if (key == "end") {
    InputField::end();
  } else if (key == "tab") {
    InputField::focusNext(event.shift);
  } else if ((key == "return" || key == "keypad enter") && !event.repeat) {
    // A held Enter submits once, unlike the editing keys above, which act on repeats.
    InputField::submit();
  } else if (key == "v" && event.ctrl && clipboard) {
    InputField::typeText(clipboard());
  }
}

void WindowInput::keyDown(const WindowEvent& event, glm::vec2 drawable) {
  Input::keyDown(event.key);
  // The middle has the same y from either edge, so fromBottom() is not needed.
  if (event.key == "space") press(Holder::SpaceBar, drawable * 0.5f);
}

void WindowInput::keyUp(const WindowEvent& event, glm::vec2 drawable) {
  Input::keyUp(event.key);
  if (event.key == "space") release(Holder::SpaceBar, drawable * 0.5f);
}

}  // namespace rc
