/*
 * Hands each line, under one mutex, first to the live captures and then to a single spdlog logger,
 * whose sinks are standard error and any file added by openFile. The shared state is built on
 * first use, so logging needs no set-up call. The logger passes information lines and above; the
 * standard error sink has its own level, which the verbose and quiet switches adjust.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace rc::log {
namespace {

namespace fs = std::filesystem;

// The file is rotated at this size, keeping one old copy.
constexpr std::size_t kFileLimit = 1024 * 1024;

struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> logger;
  std::shared_ptr<spdlog::sinks::sink> terminal;
  // Not owned: each Capture adds itself when constructed and takes itself out when destroyed.
  std::vector<Capture*> captures;
  bool development = false;
  bool verbose = false;
  bool quiet = false;
};

// Never destroyed: threads of the audio libraries may still write a line while the process exits.
State& state() {
  static State& s = *new State;
  static std::once_flag made;
  std::call_once(made, [] {
    s.terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    s.terminal->set_pattern("[%l] %v");
    s.terminal->set_level(spdlog::level::warn);
    s.logger = std::make_shared<spdlog::logger>("rail-charge", s.terminal);
    s.logger->set_level(spdlog::level::info);
    // Each line reaches the file at once: the last lines before a crash are the ones wanted.
    s.logger->flush_on(spdlog::level::info);
  });
  return s;
}

// Call with the mutex held. Quiet wins: with both flags on the level stays at warn, whichever was
// set last.
void applyTerminalLevel(State& s) {
  s.terminal->set_level(s.verbose && !s.quiet ? spdlog::level::info : spdlog::level::warn);
}

}  // namespace

void write(Level level, std::string_view text) {
  State& s = state();
  // Also keeps openFile from growing the sink list while the logger walks it.
  const std::lock_guard lock(s.mutex);
  for (Capture* capture : s.captures) capture->lines_.push_back({level, std::string(text)});
  if (level == Level::Warning) {
    s.logger->warn("{}", text);
  } else {
    s.logger->info("{}", text);
  }
}

bool developmentBuild() { return state().development; }
void setDevelopmentBuild(bool on) { state().development = on; }

void setVerbose(bool verbose) {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  s.verbose = verbose;
  applyTerminalLevel(s);
}

void setQuiet(bool quiet) {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  s.quiet = quiet;
  applyTerminalLevel(s);
}

bool openFile(const fs::path& file) {
  State& s = state();
  try {
    fs::create_directories(file.parent_path());
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kFileLimit, 1);
    sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    sink->set_level(spdlog::level::info);
    // Locked inside the try block, so unwinding releases it before the handler calls warn, which
    // takes the same mutex and would otherwise deadlock.
    const std::lock_guard lock(s.mutex);
    s.logger->sinks().push_back(std::move(sink));
    return true;
  } catch (const std::exception& error) {
    warn("Log: the log file {} could not be opened ({}); information lines are not kept", file.string(),
         error.what());
    return false;
  }
}

Capture::Capture() {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

// Waits for a write in progress, so no thread can append to lines_ once this pointer has left the
// list.
Capture::~Capture() {
  State& s = state();
  const std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

// The counts take the log's lock: the audio libraries' threads may be writing a line meanwhile.
int Capture::count(std::string_view text) const {
  const std::lock_guard lock(state().mutex);
  // An empty text is found in every line, so it counts them all.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

int Capture::warnings() const {
  const std::lock_guard lock(state().mutex);
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [](const Line& line) { return line.level == Level::Warning; }));
}

}  // namespace rc::log
