#pragma once
// The game's log: plain text lines at information or warning level.
//
//   rc::log::info("Saving data {}", path);
//   rc::log::warn("Sound: {} not found!", name);
//   rc::log::Capture capture;            // in a test: collects every line while it lives
//   EXPECT_TRUE(capture.contains("Saving data"));
//
// Lines go to standard error through spdlog; a Capture sees them too. The development-build
// flag turns on the extra diagnostics some components write.

#include <spdlog/fmt/fmt.h>

#include <string>
#include <string_view>
#include <vector>

namespace rc::log {

enum class Level { Info, Warning };

struct Line {
  Level level;
  std::string text;
};

/// Writes one information line.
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

/// Keeps information lines off standard error (autoplay, benchmarks); warnings still show and
/// captures still see every line.
void setQuiet(bool quiet);

/// Collects every line written while it lives. Captures nest; each sees all lines.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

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
