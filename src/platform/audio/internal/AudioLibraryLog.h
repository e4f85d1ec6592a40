#pragma once
// The audio libraries' own messages into the game's log. ALSA writes to standard error through
// its error handler, and OpenAL Soft to standard error unless ALSOFT_LOGFILE names a file; on a
// machine without a sound card that is a dozen lines before the game's one warning. Here both go
// into the log at information level, so the terminal shows only that warning.
//
//   routeAudioLibraryLogs();            // before the first OpenAL call that opens a device
//   ALCdevice* device = alcOpenDevice(nullptr);
//   flushAudioLibraryLogs();            // OpenAL's lines reach the log now, not at exit

namespace rc {

/// Installs ALSA's error handler and points OpenAL Soft's log at a pipe read into the game's log
/// (unless the user set ALSOFT_LOGFILE). Once per process; later calls do nothing.
void routeAudioLibraryLogs();

/// Hands OpenAL Soft's buffered lines to the pipe at once (its log file is a buffered stream).
void flushAudioLibraryLogs();

}  // namespace rc
