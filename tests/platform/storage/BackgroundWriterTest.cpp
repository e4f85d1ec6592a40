/*
 * Checks how BackgroundWriter merges, finishes and reports the writes submitted to it. Two tests
 * pass it a fake disk as its write function, which lets them stall or fail a write at a chosen
 * moment; the last uses the default function and a real folder. The fake disk's record of started
 * writes shows which versions got through and in what order.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundWriter.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// A write function that records what it is given and, while closed, holds every write at its start
// (a disk as slow as the test wants). Its results come from `fail`.
class GatedDisk {
 public:
  bool write(const fs::path&, std::string_view bytes) {
    std::unique_lock lock(mutex_);
    started_.emplace_back(bytes);
    changed_.notify_all();
    // The wait gives up the lock, so the test can still call open() or started() while a write is
    // held. The write is recorded before it, which is what awaitStarted() counts.
    changed_.wait(lock, [this] { return open_; });
    return !fail_;
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void setFailing(bool fail) {
    std::lock_guard lock(mutex_);
    fail_ = fail;
  }
  /// Waits until `count` writes have started.
  void awaitStarted(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_.size() >= count; });
  }
  std::vector<std::string> started() {
    std::lock_guard lock(mutex_);
    return started_;
  }

 private:
  // Guards started_, open_ and fail_, which the test and the writer both touch.
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> started_;
  bool open_ = false;
  bool fail_ = false;
};

TEST(BackgroundWriter, SubmitReturnsWhileTheDiskIsStuckAndOnlyTheNewestWaitingVersionIsWritten) {
  GatedDisk disk;
  // The disk is declared before the writer and so outlives it; the write function holds a
  // reference to it.
  BackgroundWriter writer([&](const fs::path& path, std::string_view bytes) { return disk.write(path, bytes); });
  writer.submit("save.hi", "1");
  disk.awaitStarted(1);  // "1" is being written and stuck
  writer.submit("save.hi", "2");
  writer.submit("save.hi", "3");  // replaces "2", which never started
  EXPECT_EQ(writer.unwritten("save.hi"), "3");
  EXPECT_EQ(writer.unwritten("other"), std::nullopt);
  disk.open();
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(disk.started(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(writer.unwritten("save.hi"), std::nullopt);
}

TEST(BackgroundWriter, AFailedWriteIsReportedByTheNextFlushAndTheNextSubmitWritesAgain) {
  GatedDisk disk;
  disk.open();
  BackgroundWriter writer([&](const fs::path& path, std::string_view bytes) { return disk.write(path, bytes); });
  disk.setFailing(true);
  writer.submit("save.hi", "lost");
  EXPECT_FALSE(writer.flush());
  disk.setFailing(false);
  writer.submit("save.hi", "kept");
  EXPECT_TRUE(writer.flush());
  EXPECT_EQ(disk.started(), (std::vector<std::string>{"lost", "kept"}));
}

TEST(BackgroundWriter, ClosingWritesWhatIsStillWaitingToTheRealDisk) {
  test::TempFolder folder;
  {
    BackgroundWriter writer;
    // There is no flush here: leaving the scope must finish the waiting write, so the last value,
    // 49, is on disk when it is read.
    for (int i = 0; i < 50; ++i) writer.submit(folder / "save.hi", std::to_string(i));
  }
  EXPECT_EQ(readFile(folder / "save.hi").value_or(""), "49");
  EXPECT_EQ(folder.entries(), std::set<std::string>{"save.hi"});
}

}  // namespace
}  // namespace rc
