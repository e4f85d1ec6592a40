#pragma once
// Input: the primary pointer ("Fire1"), keys and horizontal swipes, read during a frame.
//
//   Input::pointerDown({270, 480});              // the window loop (or a test) feeds events...
//   world.advance(0.02);                         // ...the InputSystem applies them at frame start
//   if (Input::getButtonDown("Fire1")) pozice = Input::mousePosition();
//   if (Input::getKeyDown("r")) restart();       // keys by lower-case name: "r", "space", "escape"
//   if (int s = Input::swipe()) s < 0 ? next() : prev();
//
// Fed events wait in a queue and take effect at the start of the next frame (InputSystem), in
// the order they were fed; the Down and Up flags then hold for that one frame. "Fire1" is the
// primary pointer: the window loop maps the left mouse button, the first finger and the space
// bar onto pointerDown/pointerUp. A down while the pointer is already held and an up while it is
// not are ignored (they cannot pair), and so are key repeats. State is per process; tests call
// reset(). Read it during the frame (update, routines; a fixedUpdate sees it only when the frame
// runs a fixed step): the flags are cleared at the frame's end.

#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace rc {

class PointerReceiver;
class World;

class Input {
 public:
  /// The button name of the primary pointer.
  static constexpr std::string_view kFire1 = "Fire1";
  /// A release counts as a swipe when the pointer travelled more than this share of the screen
  /// width since its down, more horizontally than vertically.
  static constexpr float kSwipeWidthShare = 0.08f;

  // Feeding: the window loop and tests. Pixels from the lower-left corner of the window.

  /// Queues a down of the primary pointer at `pixel`.
  static void pointerDown(Vec2 pixel);
  /// Queues an up of the primary pointer at `pixel`.
  static void pointerUp(Vec2 pixel);
  /// Queues a move of the pointer to `pixel` (held or not).
  static void pointerMove(Vec2 pixel);
  /// Queues a key going down; `key` is its name, compared without regard to ASCII case.
  static void keyDown(const std::string& key);
  /// Queues a key going up.
  static void keyUp(const std::string& key);
  /// Queues the release of the pointer and of every held key (focus lost). Such a release is
  /// never a swipe.
  static void releaseAll();
  /// The window size in pixels, for swipes (default 1080×1920).
  static void setScreenSize(Vec2 pixels);
  /// Forgets every queued event and all state, and restores the default screen size.
  static void reset();

  // Reading during a frame.

  /// True in the frame the button went down ("Fire1" only; other names warn once and read false).
  static bool getButtonDown(std::string_view button);
  /// True while the button is held.
  static bool getButton(std::string_view button);
  /// True in the frame the button went up.
  static bool getButtonUp(std::string_view button);
  /// True in the frame the key went down.
  static bool getKeyDown(std::string_view key);
  /// True while the key is held.
  static bool getKey(std::string_view key);
  /// True in the frame the key went up.
  static bool getKeyUp(std::string_view key);
  /// The pointer's position in window pixels from the lower-left corner, as of this frame.
  static Vec2 mousePosition();
  /// −1 for a swipe to the left, +1 to the right, completed this frame; 0 for none.
  static int swipe();

 private:
  friend class InputSystem;

  /// Applies the queued events in order, handing pointer downs and ups to `receiver` (may be null).
  static void beginFrame(World& world, PointerReceiver* receiver);
  /// Clears the flags that last one frame.
  static void endFrame();
};

}  // namespace rc
