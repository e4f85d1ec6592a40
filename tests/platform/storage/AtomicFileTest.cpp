#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

void writePlain(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(AtomicFile, WriteCreatesTheFileAndReplacesItsContentLeavingNoTemporaryFile) {
  TempFolder folder;
  const fs::path file = folder / "save.hi";
  ASSERT_TRUE(writeFileAtomic(file, "first, a longer content"));
  ASSERT_TRUE(writeFileAtomic(file, std::string("sec\0nd", 6)));
  EXPECT_EQ(readFile(file).value_or(""), std::string("sec\0nd", 6));
  EXPECT_EQ(folder.entries(), std::set<std::string>{"save.hi"});
}

TEST(AtomicFile, WritesAnEmptyFile) {
  TempFolder folder;
  ASSERT_TRUE(writeFileAtomic(folder / "empty", ""));
  EXPECT_EQ(readFile(folder / "empty").value_or("unreadable"), "");
}

TEST(AtomicFile, ReadFileOfAMissingFileOrAFolderIsEmptyAndSilent) {
  TempFolder folder;
  log::Capture capture;
  EXPECT_FALSE(readFile(folder / "missing"));
  EXPECT_FALSE(readFile(folder.path()));
  EXPECT_TRUE(capture.lines().empty());
}

TEST(AtomicFile, ReadFileTakesOnlyARegularFileWithinItsCapAndNeverWaitsOnADevice) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "zero");
  writePlain(folder / "big", std::string(kMaxReadBytes + 1, 'x'));
  writePlain(folder / "full", std::string(kMaxReadBytes, 'x'));
  const struct {
    const char* name;
    const char* reason;  // empty: read
  } cases[] = {
      {"fifo", "it is not a regular file"},  // a FIFO without a writer would block a plain read forever
      {"zero", "it is not a regular file"},  // a device read to its end would never end
      {"big", "it is larger than 1048576 bytes"},
      {"full", ""},
      {"missing", "it cannot be opened: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<std::string> bytes = readFile(folder / c.name);
    EXPECT_EQ(bytes.ok(), std::string(c.reason).empty());
    EXPECT_EQ(bytes.error(), c.reason);
  }
  const Result<std::string> capped = readFile(folder / "full", 10);
  EXPECT_FALSE(capped);
  EXPECT_EQ(capped.error(), "it is larger than 10 bytes");
}

TEST(AtomicFile, PrivateModeIsExactEvenUnderAPermissiveUmask) {
  TempFolder folder;
  // With a umask of 0 nothing strips permission bits, so the file shows exactly the mode the
  // writer asked for. The old umask returns before the assertion, because a failed ASSERT leaves
  // the test at once and later tests would inherit the 0.
  const mode_t old = ::umask(0);
  const bool ok = writeFileAtomic(folder / "secret", "x", fs::perms::owner_read | fs::perms::owner_write);
  ::umask(old);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fs::status(folder / "secret").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Tests run as root, for whom permission bits on a folder stop nothing, so the failures are made
// with conditions that stop root too: a parent that is a regular file (creating the temporary file
// fails), a target that is a folder (the rename fails) and a file size limit (the write itself fails
// part-way, after the temporary file holds some bytes).
TEST(AtomicFile, CreateFailureLogsOneWarningNamingThePathAndReturnsFalse) {
  TempFolder folder;
  writePlain(folder / "plain", "not a folder");
  log::Capture capture;
  EXPECT_FALSE(writeFileAtomic(folder / "plain" / "save.hi", "data"));
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains((folder / "plain" / "save.hi").string()));
  EXPECT_EQ(folder.entries(), std::set<std::string>{"plain"});
}

TEST(AtomicFile, RenameFailureRemovesTheTemporaryFileAndLeavesTheTargetAlone) {
  TempFolder folder;
  fs::create_directory(folder / "save.hi");
  writePlain(folder / "save.hi" / "inside", "kept");
  log::Capture capture;
  EXPECT_FALSE(writeFileAtomic(folder / "save.hi", "data"));
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains("rename"));
  EXPECT_EQ(folder.entries(), std::set<std::string>{"save.hi"});
  EXPECT_EQ(readFile(folder / "save.hi" / "inside").value_or(""), "kept");
}

TEST(AtomicFile, WriteFailurePartWayKeepsTheOldContentAndRemovesTheTemporaryFile) {
  TempFolder folder;
  const fs::path file = folder / "save.hi";
  ASSERT_TRUE(writeFileAtomic(file, "old"));

  // A write past the limit fails with EFBIG once SIGXFSZ is ignored.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  limited.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &limited);
  log::Capture capture;
  const bool ok = writeFileAtomic(file, std::string(10000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains("write failed"));
  EXPECT_EQ(readFile(file).value_or(""), "old");
  EXPECT_EQ(folder.entries(), std::set<std::string>{"save.hi"});
}

// Writes past 4 KiB fail with EFBIG while it lives (SIGXFSZ ignored), as on a disk that is full.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    handler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, handler_);
  }

 private:
  rlimit saved_{};
  void (*handler_)(int) = nullptr;
};

// A full disk fails every save the same way: one warning for each kind of failure, none for its
// repeats, until a write gets through, which says so; the failure in force can be asked for.
TEST(AtomicFile, RepeatsOfAFailureLogOnceUntilAWriteSucceedsAndEachNewKindLogsAgain) {
  TempFolder folder;
  const fs::path file = folder / "save.hi";
  const std::string big(10000, 'n');
  log::Capture capture;
  fs::create_directory(file);  // the rename fails
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(writeFileAtomic(file, "data"));
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_EQ(writeFailure(file), EISDIR);
  EXPECT_TRUE(anyWriteFailing()) << "the check asked every frame sees it too";

  fs::remove(file);
  {
    FileSizeLimit full;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(writeFileAtomic(file, big));
  }
  EXPECT_EQ(capture.warnings(), 2) << "a new kind of failure is logged";
  EXPECT_EQ(writeFailure(file), EFBIG);
  EXPECT_EQ(writeFailure(folder / "other"), 0) << "another file's writes are not failing";

  EXPECT_TRUE(writeFileAtomic(file, big));
  EXPECT_TRUE(capture.contains("Writing " + file.string() + " works again"));
  EXPECT_EQ(writeFailure(file), 0);
  {
    FileSizeLimit full;
    EXPECT_FALSE(writeFileAtomic(file, big + big));
  }
  EXPECT_EQ(capture.warnings(), 3) << "after a success the same failure is news again";
}

TEST(AtomicFile, ConcurrentWritersNeverShareATemporaryFile) {
  TempFolder folder;
  const fs::path file = folder / "shared";
  constexpr int kWriters = 4;
  constexpr int kWrites = 50;
  std::vector<int> failures(kWriters, 0);
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      const std::string content(1000, static_cast<char>('a' + w));
      for (int i = 0; i < kWrites; ++i) failures[w] += writeFileAtomic(file, content) ? 0 : 1;
    });
  }
  for (auto& writer : writers) writer.join();

  EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
  const std::string content = readFile(file).value_or("");
  ASSERT_EQ(content.size(), 1000u);
  EXPECT_EQ(content, std::string(1000, content.front()));
  EXPECT_EQ(folder.entries(), std::set<std::string>{"shared"});
}

TEST(AtomicFile, TheSweepRemovesOnlyTemporariesOfWritersThatAreGone) {
  TempFolder folder;
  // A process that has certainly ended: a child that exited and was reaped.
  const pid_t child = ::fork();
  // _exit skips the exit handlers and stream buffers that the child copied from the test process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The number after "tmp-" is the writer's process id, by which the sweep tells an abandoned file
  // from one still in use.
  const std::string dead = ".save.hi.tmp-" + std::to_string(child) + "-3";
  const std::string live = ".save.hi.tmp-" + std::to_string(::getpid()) + "-0";
  // The last name has an "x" where the process id belongs, so it cannot be tied to an ended writer
  // and must stay.
  for (const std::string& name : {dead, live, std::string("save.hi"), std::string(".notes.tmp-x-1")}) {
    std::ofstream(folder / name) << "x";
  }
  log::Capture capture;
  EXPECT_EQ(sweepStaleTemporaries(folder.path()), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / dead));
  EXPECT_TRUE(std::filesystem::exists(folder / live)) << "a running writer keeps its file";
  EXPECT_TRUE(std::filesystem::exists(folder / "save.hi"));
  EXPECT_TRUE(std::filesystem::exists(folder / ".notes.tmp-x-1"));
  EXPECT_EQ(capture.count("Removed 1 unfinished temporary file"), 1);
  EXPECT_EQ(sweepStaleTemporaries(folder / "missing"), 0);
}

}  // namespace
}  // namespace rc
