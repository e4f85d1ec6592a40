#pragma once
// Quit signals: SIGTERM, SIGINT and SIGHUP ask the window game to close like its close button, and
// a headless run to end as at its last frame, so either saves the progress and exits cleanly
// instead of dying mid-frame.
//
//   catchQuitSignals();                 // once, before the frame loop
//   while (!quitSignalled()) frame();
//
// The handler only sets a flag; the frame loop reads it between frames.

namespace rc {

/// Installs the handler for SIGTERM, SIGINT and SIGHUP (replacing any earlier one).
void catchQuitSignals();
/// True once one of those signals arrived.
bool quitSignalled();
/// Forgets an arrived signal (a new game in the same process, tests).
void clearQuitSignal();

}  // namespace rc
