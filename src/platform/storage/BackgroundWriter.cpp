/*
 * Passes file contents from callers to one worker through a map keyed by path, so a later submit
 * overwrites bytes still waiting. The worker moves one entry at a time into writing_, writes it
 * with the mutex released, then records the result that flush collects.
 */
#include "platform/storage/BackgroundWriter.h"

#include "platform/storage/AtomicFile.h"

namespace rc {

namespace fs = std::filesystem;

BackgroundWriter::BackgroundWriter(WriteFunction write)
    : write_(write ? std::move(write)
                   : WriteFunction([](const fs::path& path, std::string_view bytes) {
                       return writeFileAtomic(path, bytes);
                     })),
      worker_([this](const StopToken&) { writeQueued(); }) {}

// worker_ goes first: its last drain writes what is still queued.
BackgroundWriter::~BackgroundWriter() = default;

void BackgroundWriter::submit(fs::path path, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    queued_[std::move(path)] = std::move(bytes);
  }
  worker_.wake();
}

bool BackgroundWriter::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queued_.empty() && !writing_; });
  bool ok = true;
  for (const auto& [path, written] : lastWriteOk_) ok = ok && written;
  // Forgotten once reported, so a failure seen by this flush does not count against the next.
  lastWriteOk_.clear();
  return ok;
}

std::optional<std::string> BackgroundWriter::unwritten(const fs::path& path) const {
  std::lock_guard lock(mutex_);
  // Queued bytes are newer than those being written, so they are looked up first.
  if (const auto found = queued_.find(path); found != queued_.end()) return found->second;
  if (writing_ && writing_->first == path) return writing_->second;
  return std::nullopt;
}

// Everything queued, the newest bytes of each file, one file at a time.
void BackgroundWriter::writeQueued() {
  std::unique_lock lock(mutex_);
  while (!queued_.empty()) {
    auto next = queued_.extract(queued_.begin());
    writing_.emplace(std::move(next.key()), std::move(next.mapped()));
    // Released for the slow write, so submit and unwritten need not wait for it; only this
    // function changes writing_.
    lock.unlock();
    const bool ok = write_(writing_->first, writing_->second);
    lock.lock();
    lastWriteOk_[writing_->first] = ok;
    writing_.reset();
    idle_.notify_all();
  }
}

}  // namespace rc
