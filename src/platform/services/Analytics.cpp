#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/compat/Worker.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

#ifndef RC_GAME_VERSION
#define RC_GAME_VERSION "0.0.0"
#endif

namespace rc {
namespace {

namespace fs = std::filesystem;

// The path travels with the text, so the writer thread never resolves the data folder itself.
struct PendingLine {
  fs::path file;
  std::string text;
};

std::string utcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  // Fills a local struct instead of the buffer gmtime shares between threads.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Appends `line`, first moving a file that it would take past the limit aside.
void append(const PendingLine& line) {
  std::error_code error;
  const auto size = fs::file_size(line.file, error);
  // A size error, as for a file that does not exist yet, skips the rotation and lets the append
  // create the file. Landing exactly on the limit is still allowed.
  if (!error && size + line.text.size() > Analytics::kMaxLogBytes) {
    fs::path older = line.file;
    older += ".1";
    fs::rename(line.file, older, error);
    if (error) {
      log::warn("Analytics: could not rotate {} ({}); event dropped", line.file.string(), error.message());
      return;
    }
  }
  std::ofstream out(line.file, std::ios::app | std::ios::binary);
  out << line.text;
  out.flush();
  if (!out) log::warn("Analytics: could not write {}; event dropped", line.file.string());
}

// One writer for the process, started with the first event and stopped at exit; on a worker, so
// appending to the file never holds up a frame.
class Writer {
 public:
  static Writer& instance() {
    static Writer writer;
    return writer;
  }
  void push(PendingLine line) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(line));
    }
    worker_.wake();
  }
  void flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }

 private:
  Writer() : worker_([this](const StopToken&) { writeQueued(); }) {}

  // Every line queued, in order; the last drain at exit writes what is left.
  void writeQueued() {
    std::unique_lock lock(mutex_);
    while (!queue_.empty()) {
      PendingLine line = std::move(queue_.front());
      queue_.pop_front();
      writing_ = true;
      lock.unlock();
      append(line);
      lock.lock();
      writing_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<PendingLine> queue_;
  bool writing_ = false;
  Worker worker_;  // last: stopped before the rest goes
};

}  // namespace

void Analytics::customEvent(std::string_view name) {
  nlohmann::ordered_json line;
  line["event"] = name;
  line["time"] = utcNow();
  line["version"] = gameVersion();
  // Invalid UTF-8 in a name is replaced, where the default handler would throw.
  Writer::instance().push({DataFolder::path() / "events.log", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"});
}

void Analytics::flush() { Writer::instance().flush(); }

std::string_view Analytics::gameVersion() { return RC_GAME_VERSION; }

}  // namespace rc
