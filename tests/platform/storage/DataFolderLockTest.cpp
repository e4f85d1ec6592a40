// One game per data folder: the lock is exclusive, says who holds it, and goes with its holder,
// however that holder ends.

#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"

namespace rc {
namespace {

// Both locks belong to one process, so the lock must be tied to the object: one owned by the
// process as a whole would let the second through.
TEST(DataFolderLock, ASecondLockOnTheFolderIsRefusedAndNamesTheHolder) {
  test::TempFolder folder;
  {
    DataFolderLock first(folder.path());
    ASSERT_TRUE(first.held()) << first.error();
    DataFolderLock second(folder.path());
    EXPECT_FALSE(second.held());
    EXPECT_TRUE(second.inUse());
    EXPECT_EQ(second.holder(), ::getpid());
  }
  DataFolderLock again(folder.path());
  EXPECT_TRUE(again.held());
}

TEST(DataFolderLock, AKilledHolderReleasesTheLock) {
  test::TempFolder folder;
  // The child reports through this pipe once it has tried the lock; without it the parent could
  // get there first.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    // SIGKILL lets no destructor run, so the release tested here has to come from the system when
    // the process ends.
    DataFolderLock lock(folder.path());
    const char byte = lock.held() ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  {
    DataFolderLock whileAlive(folder.path());
    EXPECT_TRUE(whileAlive.inUse());
    EXPECT_EQ(whileAlive.holder(), child);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Comes after waitpid, when the child is certainly gone and its files are closed.
  DataFolderLock afterwards(folder.path());
  EXPECT_TRUE(afterwards.held());
}

// A third outcome beside held and in use: the error text is what tells a caller that nobody else
// has the folder.
TEST(DataFolderLock, AFolderThatCannotHoldTheFileIsNeitherHeldNorInUse) {
  test::TempFolder folder;
  DataFolderLock lock(folder / "missing");
  EXPECT_FALSE(lock.held());
  EXPECT_FALSE(lock.inUse());
  EXPECT_FALSE(lock.error().empty());
}

}  // namespace
}  // namespace rc
