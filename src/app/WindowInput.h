#pragma once
// WindowInput: the window's mouse, touch, key and text events as the game's input.
//
//   WindowInput input;
//   window.pollEvents([&](const WindowEvent& e) { input.handle(e, window.drawableSize()); });
//   if (focusLost) input.releaseAll();
//
// The left mouse button, a finger and the space bar are the primary pointer "Fire1"; whichever
// presses first holds it until it lets go, and the others are ignored meanwhile (a second finger
// cannot release the first). The space bar presses in the middle of the window. Window positions
// (top-left, y down) become Input's pixels from the lower-left corner. Keys go to Input by their
// lower-case names, repeats left out. While a text field has the focus the keyboard types into it
// instead, as in any desktop program: text, Backspace, Delete, Left, Right, Home, End (held keys
// repeat), Enter (which submits), Tab and Shift+Tab (the next or previous field), Ctrl+V (pastes
// the clipboard's text); the space bar then types a space.

#include <cstdint>
#include <functional>
#include <string>
#include <glm/glm.hpp>

#include "platform/render/Window.h"

namespace rc {

class WindowInput {
 public:
  /// Where Ctrl+V takes its text from.
  std::function<std::string()> clipboard;

  /// Feeds one window event; `drawable` is the window's size in pixels. Other event types are
  /// ignored.
  void handle(const WindowEvent& event, glm::vec2 drawable);
  /// Releases the pointer and every key (the window lost the focus): nobody holds the pointer.
  void releaseAll();

 private:
  enum class Holder { None, Mouse, Finger, SpaceBar };

  void press(Holder by, glm::vec2 pixel, std::int64_t finger = -1);
  void release(Holder by, glm::vec2 pixel, std::int64_t finger = -1);
  void pointerEvent(const WindowEvent& event, glm::vec2 drawable);
  void keyDown(const WindowEvent& event, glm::vec2 drawable);
  void keyUp(const WindowEvent& event, glm::vec2 drawable);
  void editKey(const WindowEvent& event);

  Holder holder_ = Holder::None;
  std::int64_t finger_ = -1;
};

}  // namespace rc
