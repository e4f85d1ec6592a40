#pragma once
// The last save of the progress as the game closes.
//
//   // closing the window, SIGTERM: once, after the last frame
//   saveProgressOnExit();
//
// The game saves after every lasting change, except the coins a combo pays, which wait for the
// next save; a save as the game closes keeps them.

namespace rc {

/// Saves the live progress store; false (with a log line) when there is none or the save failed.
bool saveProgressOnExit();

}  // namespace rc
