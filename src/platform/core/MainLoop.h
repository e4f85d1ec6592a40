#pragma once
// The program's frame loop. On the desktop it runs on the calling thread and rests between frames
// as long as each frame asks, waking on time rather than when a busy scheduler gets round to it
// where the frame asks for that; in the browser the page's animation frames drive it (the display's rate, nothing drawn while
// the tab is hidden), and the call does not come back: the page goes on running the frames after
// main has given up the thread.
//
//   return rc::runMainLoop([&]() -> std::optional<rc::FrameRest> {
//     if (!app.frame()) return std::nullopt;   // done: no more frames
//     return rc::FrameRest{app.secondsToRest()};  // the desktop waits this long before the next one
//   }, [&] { return app.finish(); });
//
// `finish` runs once, after the last frame; its value is the program's exit code on the desktop.
// What the frames use must not live on the caller's stack: in the browser build the call gives
// its stack back to the page (the stack pointer unwinds, no destructor runs), so keep the game on
// the heap.

#include <functional>
#include <optional>

namespace rc {

/// How long the desktop loop rests after a frame.
struct FrameRest {
  double seconds = 0;
  /// The next frame must start on time (a run's pace): the loop waits out the last moment of the
  /// rest awake, at a little CPU. A view whose motion is only ambient can wake when it wakes.
  bool onTime = true;
};

/// Runs `frame` until it returns nullopt, then `finish`, and returns what `finish` returns. In the
/// browser build it never returns (the frames go on from the page's event loop).
int runMainLoop(std::function<std::optional<FrameRest>()> frame, std::function<int()> finish);

}  // namespace rc
