#pragma once
// RunInputs: every input of a run that can change its outcome passes here — the touch surface's
// downs and ups (launches and challenge taps) and the clicks of the buttons that buy a power-up,
// take or answer a challenge or a coins offer, continue, pause, resume or restart — together with
// the start of each run. A recording hears them here; a playback acts here, through the same
// calls the player's own input makes, so a recorded run replays to the same end.
//
//   RunInputs::recordClicks(jumpButton, "jump");            // scene set-up
//   RunInputs::setHooks({.touched = [](bool down) { /* record */ }, .clicked = [](std::string_view) {}});
//   RunInputs::touch(true);                                   // a playback's press
//   if (!RunInputs::click("jump")) { /* no such button shown: the record does not fit the run */ }
//
// The hooks are one set at a time (the app's recorder and player share it); clearing them is
// setHooks({}).

#include <functional>
#include <string>
#include <string_view>

namespace rc {

class Button;

/// The game's simulation version: raised by every change that can move a run's outcome, so a
/// record made by another version is never taken for this one's.
inline constexpr int kSimulationVersion = 2;

struct RunInputHooks {
  /// A game scene is being built: a run starts (before any of its objects exists).
  std::function<void()> runStarts;
  /// The touch surface went down (true) or up.
  std::function<void(bool down)> touched;
  /// A recorded button was clicked; `action` is the name it was recorded under.
  std::function<void(std::string_view action)> clicked;
};

class RunInputs {
 public:
  /// Replaces the hooks (none: nothing listens).
  static void setHooks(RunInputHooks hooks);
  /// Called by the game scene's builder first of all.
  static void runStarts();
  /// A press or release on the touch surface: heard by the hooks, then handed to the train.
  static void touch(bool down);
  /// Makes every click of `button` heard by the hooks as `action`, and lets `click` find it.
  static void recordClicks(Button& button, std::string action);
  /// Clicks the first button recorded as `action` that is shown and interactable, as the
  /// player's click does; false (nothing done) when none is.
  static bool click(std::string_view action);
};

}  // namespace rc
