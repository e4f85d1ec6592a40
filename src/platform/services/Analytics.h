#pragma once
// Analytics: the game's custom events, kept on this machine as JSON lines in "events.log" in the
// data folder. Nothing is sent anywhere.
//
//   Analytics::customEvent("game_start");   // {"event":"game_start","time":"2026-12-24T13:56:05Z","version":"1.0.0"}
//   Analytics::flush();                      // tests and the closing game: wait for the writes
//
// The line is made on the calling thread (main thread: the data folder is resolved there) and
// appended by a writer thread, so a slow disk never holds up a frame. Before an append that would
// take the file past kMaxLogBytes the file is renamed to "events.log.1" (replacing the older one),
// so the two files together stay under 2 MiB. A failed write logs one warning and drops the event.

#include <cstdint>
#include <string>
#include <string_view>

namespace rc {

class Analytics {
 public:
  /// The size "events.log" never grows past.
  static constexpr std::uintmax_t kMaxLogBytes = 1024 * 1024;

  /// Records one named event with the current UTC time and the game's version.
  static void customEvent(std::string_view name);
  /// Blocks until every recorded event is written (or has failed).
  static void flush();
  /// The game's version written with each event.
  static std::string_view gameVersion();
};

}  // namespace rc
