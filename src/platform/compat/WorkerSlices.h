#pragma once
// The browser build's main loop, after each frame: a slice of the work of every worker made with
// Threadless::BetweenFrames that has work (Worker.h). Only the browser build has it.
//
//   rc::runWorkerSlices();   // by the page's main loop, after each frame

#include <chrono>

namespace rc {

/// The time each worker with work gets after a frame. A job's step that is under way when the
/// slice runs out (a chunk of music being mixed) is finished first.
inline constexpr std::chrono::milliseconds kWorkerSlice{3};

/// Runs every waiting between-frames worker's `drain` for at most about kWorkerSlice each.
void runWorkerSlices();

}  // namespace rc
