// A save interrupted by a crash at any moment leaves the previous file or the new one, never a
// mixture: a child process saves in a loop and is killed with SIGKILL while it writes, once
// writing itself and once through the game's save writer thread.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "progress/ProgressBinary.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

// State number `n`: every member follows from `n`, and the ids list's length varies with it, so
// that a file holding parts of two states cannot pass for one.
ProgressData state(std::int32_t n) {
  ProgressData data;
  data.coins = n;
  data.maxScore = static_cast<float>(n);
  data.activeSkinId = n % 11;
  data.longetivityIndex = n * 3;
  data.muteMusic = n % 2 == 1;
  data.boughtSkins.add({n % 11});
  for (std::int32_t i = 0; i < n % 37; ++i) data.ids.add(n + i);
  return data;
}

// The child: saves states `first`, `first + 1`, ... and reports each finished save with one byte.
[[noreturn]] void saveForever(const std::filesystem::path& file, std::int32_t first, int done) {
  for (std::int32_t n = first;; ++n) {
    if (!SaveSystem::writeSaveFile(file, state(n))) ::_exit(3);
    if (::write(done, "s", 1) != 1) ::_exit(4);
  }
}

// Waits for `count` finished saves of the child; false when the child died first.
bool awaitSaves(int done, int count) {
  char byte = 0;
  for (int i = 0; i < count; ++i) {
    if (::read(done, &byte, 1) != 1) return false;
  }
  return true;
}

// A child process running `body` with the write end of a pipe, which it never returns from.
struct Saver {
  pid_t pid = -1;
  int reports = -1;  ///< the read end of the pipe

  explicit Saver(const std::function<void(int)>& body) {
    int ends[2];
    if (::pipe(ends) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      ::close(ends[0]);
      body(ends[1]);
      ::_exit(6);
    }
    ::close(ends[1]);
    reports = ends[0];
  }
  ~Saver() { ::close(reports); }
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;
  /// SIGKILL, then the child's wait status.
  int kill() const {
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
};

TEST(SaveCrashSafety, AKilledSaveLeavesACompleteEarlierOrLaterState) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "save.hi";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> savesBeforeKill(0, 3);
  std::int32_t next = 0;  // the first state the next child writes
  std::int32_t lastOnDisk = -1;
  for (int kill = 0; kill < 200; ++kill) {
    const Saver saver([&](int done) { saveForever(file, next, done); });
    ASSERT_GE(saver.pid, 0);
    const int finished = savesBeforeKill(random);
    const bool alive = awaitSaves(saver.reports, finished);
    const int status = saver.kill();
    ASSERT_TRUE(alive) << "the saving child failed on its own, status " << status;

    if (lastOnDisk < 0 && finished == 0 && !std::filesystem::exists(file)) continue;
    const Result<ProgressData> saved = SaveSystem::readSaveFile(file);
    ASSERT_TRUE(saved) << "after kill " << kill << ": " << saved.error();
    const std::int32_t n = saved.value().coins;
    ASSERT_EQ(saved.value(), state(n)) << "after kill " << kill << " the file mixes states";
    // Every save the child reported is on disk or overtaken by a later one.
    ASSERT_GE(n, finished > 0 ? next + finished - 1 : lastOnDisk) << "after kill " << kill;
    lastOnDisk = n;
    next = n + 1;
  }
  EXPECT_GT(lastOnDisk, 100);
}

// The child: queues states `first`, `first + 1`, ... as fast as it can through the save writer,
// which reports the state of each write it finished with four bytes.
[[noreturn]] void queueForever(const std::filesystem::path& folder, std::int32_t first, int done) {
  DataFolder::setOverride(folder);
  SaveSystem::setStorage([done](const std::filesystem::path& path, std::string_view bytes) {
    if (!writeFileAtomic(path, bytes)) ::_exit(3);
    const std::int32_t n = decodeProgress(bytes).value().coins;
    if (::write(done, &n, sizeof n) != sizeof n) ::_exit(4);
    return true;
  });
  for (std::int32_t n = first;; ++n) {
    if (!SaveSystem::queueSave(state(n))) ::_exit(5);
  }
}

TEST(SaveCrashSafety, AKilledGameLeavesACompleteSaveNoOlderThanItsLastFinishedWrite) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "save.hi";
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> writesBeforeKill(0, 3);
  std::int32_t next = 0;
  for (int kill = 0; kill < 100; ++kill) {
    const Saver saver([&](int done) { queueForever(folder.path(), next, done); });
    ASSERT_GE(saver.pid, 0);
    std::int32_t finished = -1;  // the newest state the writer reported on disk
    std::int32_t n = 0;
    for (int i = writesBeforeKill(random); i > 0 && ::read(saver.reports, &n, sizeof n) == sizeof n; --i) finished = n;
    const int status = saver.kill();
    while (::read(saver.reports, &n, sizeof n) == sizeof n) finished = n;  // reports still in the pipe
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed on its own, status " << status;

    if (finished < 0 && !std::filesystem::exists(file)) continue;
    const Result<ProgressData> saved = SaveSystem::readSaveFile(file);
    ASSERT_TRUE(saved) << "after kill " << kill << ": " << saved.error();
    const std::int32_t onDisk = saved.value().coins;
    ASSERT_EQ(saved.value(), state(onDisk)) << "after kill " << kill << " the file mixes states";
    ASSERT_GE(onDisk, finished) << "after kill " << kill << " the file is older than a finished write";
    next = onDisk + 1;
  }
  EXPECT_GT(next, 100);
}

}  // namespace
}  // namespace rc
