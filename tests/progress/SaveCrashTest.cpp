// A save interrupted by a crash at any moment leaves the previous file or the new one, never a
// mixture: a child process saves in a loop and is killed with SIGKILL while it writes, once
// writing itself and once through the game's save writer thread.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"
#include "progress/ProgressBinary.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

// State number `n`: every member follows from `n`, and the owned list's length varies with it, so
// that a file holding parts of two states cannot pass for one.
ProgressData state(std::int32_t n) {
  ProgressData data;
  data.coins = n;
  data.maxScore = static_cast<float>(n) * 0.5f;
  data.activeSkinId = n % 11;
  data.longetivityIndex = n * 3;
  data.muteMusic = n % 2 == 1;
  for (std::int32_t i = 0; i < n % 37; ++i) data.boughtSkins.add({n + i});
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

TEST(SaveCrashSafety, AKilledSaveLeavesACompleteEarlierOrLaterState) {
  test::TempFolder folder;
  const std::filesystem::path file = folder / "save.hi";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> savesBeforeKill(0, 3);
  std::int32_t next = 0;  // the first state the next child writes
  std::int32_t lastOnDisk = -1;
  for (int kill = 0; kill < 200; ++kill) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      saveForever(file, next, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    const int finished = savesBeforeKill(random);
    const bool alive = awaitSaves(pipeEnds[0], finished);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(alive) << "the saving child failed on its own, status " << status;

    if (lastOnDisk < 0 && finished == 0 && !std::filesystem::exists(file)) continue;
    const serial::Result<ProgressData> saved = SaveSystem::readSaveFile(file);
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
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeEnds[0]);
      queueForever(folder.path(), next, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    std::int32_t finished = -1;  // the newest state the writer reported on disk
    std::int32_t n = 0;
    for (int i = writesBeforeKill(random); i > 0 && ::read(pipeEnds[0], &n, sizeof n) == sizeof n; --i) finished = n;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(pipeEnds[0], &n, sizeof n) == sizeof n) finished = n;  // reports still in the pipe
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child failed on its own, status " << status;

    if (finished < 0 && !std::filesystem::exists(file)) continue;
    const serial::Result<ProgressData> saved = SaveSystem::readSaveFile(file);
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
