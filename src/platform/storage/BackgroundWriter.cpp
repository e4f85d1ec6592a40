/*
 * Passes whole-file writes to one thread through a map that holds a single waiting version per
 * path. submit() fills queued_, run() moves one entry at a time into writing_ and writes it, and
 * flush() waits until both are empty. mutex_ guards this state but is released during the write
 * itself, so callers can go on submitting.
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
      thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BackgroundWriter::submit(fs::path path, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    queued_[std::move(path)] = std::move(bytes);
  }
  wake_.notify_one();
}

bool BackgroundWriter::flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queued_.empty() && !writing_; });
  bool ok = true;
  // Each path counts by its last result: a failure followed by a successful retry gives true.
  for (const auto& [path, written] : lastWriteOk_) ok = ok && written;
  lastWriteOk_.clear();
  return ok;
}

std::optional<std::string> BackgroundWriter::unwritten(const fs::path& path) const {
  std::lock_guard lock(mutex_);
  // The queue comes first: its bytes are newer than those being written.
  if (const auto found = queued_.find(path); found != queued_.end()) return found->second;
  if (writing_ && writing_->first == path) return writing_->second;
  return std::nullopt;
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;  // stopping, and everything is written
    auto next = queued_.extract(queued_.begin());
    writing_.emplace(std::move(next.key()), std::move(next.mapped()));
    lock.unlock();
    // Runs without the lock; writing_ stays put because only this thread changes it.
    const bool ok = write_(writing_->first, writing_->second);
    lock.lock();
    lastWriteOk_[writing_->first] = ok;
    writing_.reset();
    idle_.notify_all();
  }
}

}  // namespace rc
