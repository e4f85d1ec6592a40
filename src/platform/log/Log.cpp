#include "platform/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace rc::log {
namespace {

struct State {
  std::shared_ptr<spdlog::logger> logger;
  std::vector<Capture*> captures;
  bool development = false;
  bool quiet = false;
};

// Never destroyed: a worker thread (the save writer finishing at exit) may still log while the
// process's other statics are being torn down.
State& state() {
  static State& s = *[] {
    auto* fresh = new State;
    fresh->logger = spdlog::stderr_color_mt("rail-charge");
    fresh->logger->set_pattern("[%l] %v");
    return fresh;
  }();
  return s;
}

// Lines come from the main thread and from workers (the save writer); the captures are guarded.
std::mutex& captureMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void write(Level level, std::string_view text) {
  State& s = state();
  {
    std::lock_guard lock(captureMutex());
    for (Capture* capture : s.captures) capture->lines_.push_back({level, std::string(text)});
  }
  if (s.quiet && level == Level::Info) return;
  if (level == Level::Warning) {
    s.logger->warn("{}", text);
  } else {
    s.logger->info("{}", text);
  }
}

bool developmentBuild() { return state().development; }
void setDevelopmentBuild(bool on) { state().development = on; }
void setQuiet(bool quiet) { state().quiet = quiet; }

Capture::Capture() {
  std::lock_guard lock(captureMutex());
  state().captures.push_back(this);
}

Capture::~Capture() {
  std::lock_guard lock(captureMutex());
  auto& captures = state().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

int Capture::count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

int Capture::warnings() const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [](const Line& line) { return line.level == Level::Warning; }));
}

}  // namespace rc::log
