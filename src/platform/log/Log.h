#pragma once
// The game's log: plain text lines at information or warning level.
//
//   rc::log::info("Saving data {}", path);
//   rc::log::warn("Sound: {} not found!", name);
//   rc::log::Capture capture;            // in a test: collects every line while it lives
//   EXPECT_TRUE(capture.contains("Saving data"));
//
// Warnings go to standard error through spdlog, information lines too with `setVerbose`; once
// `openFile` is called every line also goes to the log file (the game's is
// `DataFolder::logFile()`), rotated at 1 MiB with one old copy. A Capture sees every
// line. The development-build flag turns on the extra diagnostics some components write. Lines
// may come from any thread (the audio library's messages come from its own).

#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rc::log {

enum class Level { Info, Warning };

struct Line {
  Level level;
  std::string text;
};

/// Writes one line at `level`: to every live Capture, to the log file once opened, and to standard
/// error when it is a warning (or always, with `setVerbose`). Safe from any thread.
void write(Level level, std::string_view text);

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
  write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void warn(fmt::format_string<Args...> format, Args&&... args) {
  write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

/// True in development builds (the `--dev` switch); some components log more then.
bool developmentBuild();
void setDevelopmentBuild(bool on);

/// Shows information lines on standard error too (the `--verbose` switch); by default only
/// warnings show there.
void setVerbose(bool verbose);

/// Keeps information lines off standard error even when verbose (benchmarks that print their
/// own figures); warnings still show and captures still see every line.
void setQuiet(bool quiet);

/// From now on every line also goes to `file` (its folder is created), which is rotated once it
/// passes 1 MiB: the old lines move to "game.1.log" (the one old copy kept). False, with a
/// warning on standard error, when the file cannot be opened; the game goes on without it.
bool openFile(const std::filesystem::path& file);

/// Collects every line written while it lives. Captures nest; each sees all lines.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  /// The lines so far; read them once no other thread writes any (the counts below may be asked
  /// while one does).
  const std::vector<Line>& lines() const { return lines_; }
  /// True when some line contains `text`.
  bool contains(std::string_view text) const;
  /// How many lines contain `text`.
  int count(std::string_view text) const;
  /// How many warning lines there are.
  int warnings() const;

 private:
  friend void write(Level, std::string_view);
  std::vector<Line> lines_;
};

}  // namespace rc::log
