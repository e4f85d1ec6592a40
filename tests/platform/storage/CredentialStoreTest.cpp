/*
 * Checks that a token stored through CredentialStore can be read back and removed, stays private
 * and is kept out of the log. The fixture's tests pick the file backend and mostly open a new
 * store for each step, so values have to travel through credentials.json. The later tests leave
 * the backend at its default and point the session bus address at something useless, which must
 * end in the same private file. Those run in child processes and report through the exit code.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "EnvironmentGuard.h"
#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/CredentialStore.h"
#include "platform/storage/DataFolder.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using test::EnvironmentGuard;
using test::TempFolder;

constexpr std::string_view kToken = "tok-5f2b9c41e7d3a8";

// An empty folder is passed on as it is and makes the store use DataFolder, as
// LivesInTheDataFolderByDefault checks.
CredentialStore::Def fileBackend(const fs::path& folder) {
  CredentialStore::Def def;
  def.backend = CredentialStore::Backend::File;
  def.folder = folder;
  return def;
}

class CredentialFileBackend : public testing::Test {
 protected:
  CredentialStore open(const fs::path& where) const { return CredentialStore(fileBackend(where)); }
  CredentialStore open() const { return open(folder.path()); }

  TempFolder folder;
  fs::path file = folder / "credentials.json";
};

TEST_F(CredentialFileBackend, KeepsTheTokenAcrossInstancesAndForgetsItOnRemove) {
  EXPECT_EQ(open().get("vn_token"), std::nullopt);
  ASSERT_TRUE(open().set("vn_token", kToken));
  ASSERT_TRUE(open().set("other", "x"));
  EXPECT_EQ(open().get("vn_token"), kToken);

  open().remove("vn_token");
  EXPECT_EQ(open().get("vn_token"), std::nullopt);
  EXPECT_EQ(open().get("other"), "x");

  // Once the last entry goes, the file must go too, rather than stay behind without entries.
  open().remove("other");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(CredentialFileBackend, TheFileIsPrivateToTheUserWhateverTheUmask) {
  const mode_t old = ::umask(0);
  // The result is kept until the umask is back, as a failing ASSERT returns at once and would
  // leave umask 0 for later tests.
  const bool ok = open().set("vn_token", kToken);
  ::umask(old);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(folder.entries(), std::set<std::string>{"credentials.json"});
}

TEST_F(CredentialFileBackend, LivesInTheDataFolderByDefault) {
  DataFolder::setOverride(folder / "data");
  const bool ok = CredentialStore(fileBackend({})).set("vn_token", kToken);
  DataFolder::setOverride({});
  ASSERT_TRUE(ok);
  EXPECT_TRUE(fs::exists(folder / "data" / "credentials.json"));
}

TEST_F(CredentialFileBackend, ACorruptFileIsReportedAndReplacedByTheNextSet) {
  // The JSON breaks off before its value, so it cannot be parsed: get() gives nothing and one
  // warning, and the next set() starts over.
  std::ofstream(file) << "{\"vn_token\": ";
  log::Capture capture;
  EXPECT_EQ(open().get("vn_token"), std::nullopt);
  EXPECT_EQ(capture.warnings(), 1);
  ASSERT_TRUE(open().set("vn_token", kToken));
  EXPECT_EQ(open().get("vn_token"), kToken);
}

TEST_F(CredentialFileBackend, AnUnwritableStoreIsAWarningAndAFailedSetNeverACrash) {
  // With a plain file as the parent, credentials.json can be neither created nor opened, even by
  // root.
  std::ofstream(folder / "plain") << "a file, not a folder";
  const CredentialStore store = open(folder / "plain");
  log::Capture capture;
  EXPECT_FALSE(store.set("vn_token", kToken));
  EXPECT_EQ(store.get("vn_token"), std::nullopt);
  store.remove("vn_token");
  EXPECT_GE(capture.warnings(), 1);
}

TEST_F(CredentialFileBackend, TheTokenNeverAppearsInTheLog) {
  std::ofstream(folder / "plain") << "a file, not a folder";
  log::Capture capture;
  open().set("vn_token", kToken);
  open().get("vn_token");
  open(folder / "plain").set("vn_token", kToken);                 // failed write
  // The byte 0xff occurs in no valid UTF-8 text, so this value is refused; the log must not quote
  // the token in front of it.
  open().set("vn_token", std::string(kToken).append(1, '\xff'));  // refused text
  fs::rename(file, folder / "moved");                             // a read that fails: a folder in its place
  fs::create_directory(file);
  open().get("vn_token");
  open().remove("vn_token");

  EXPECT_GE(capture.warnings(), 3);
  EXPECT_FALSE(capture.contains(kToken));
}

// Whether the Secret Service answers is decided once per process, so each bus case runs in a
// process of its own. The child prints what went wrong and exits with 1, or exits with 0; its
// exit skips the destructors, so it removes its own copy of the test's folder first.
void expectFallbackToThePrivateFile(const std::string& busAddress, const fs::path& dataFolder) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
  // Problems are collected as text because a failed EXPECT in the child would not by itself change
  // the exit code, which is what the parent checks.
  std::ostringstream problems;
  {
    log::Capture capture;
    CredentialStore::Def def;
    def.folder = dataFolder;
    // Keeps the wait short for a bus that accepts a connection but stays silent.
    def.timeout = std::chrono::milliseconds(300);
    if (!CredentialStore(def).set("vn_token", kToken)) problems << "set failed; ";
    const CredentialStore again(def);
    if (again.get("vn_token") != kToken) problems << "token not read back; ";
    again.set("vn_token", "second");
    const auto mode = fs::status(dataFolder / "credentials.json").permissions() & fs::perms::mask;
    if (mode != (fs::perms::owner_read | fs::perms::owner_write)) problems << "file not 0600; ";
    again.remove("vn_token");
    if (again.get("vn_token")) problems << "token not removed; ";
    // Two stores have served five calls by now, yet the warning may come just once.
    if (capture.count("Secret Service unavailable; storing the token in a private file") != 1) {
      problems << "fallback warning not logged exactly once; ";
    }
    if (capture.contains(kToken)) problems << "token in the log; ";
    if (!problems.str().empty()) {
      for (const log::Line& line : capture.lines()) problems << "\n  log: " << line.text;
    }
  }
  std::cerr << problems.str();
  std::error_code ignored;
  fs::remove_all(dataFolder, ignored);
  std::exit(problems.str().empty() ? 0 : 1);
}

TEST(CredentialStoreSecretService, WithoutASessionBusFallsBackToThePrivateFile) {
  // The threadsafe style starts the test binary anew for the child, so the once-per-process choice
  // has not been made there yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder folder;
  const std::string dead = "unix:path=" + (folder / "no-bus-here").string();
  EXPECT_EXIT(expectFallbackToThePrivateFile(dead, folder.path()), testing::ExitedWithCode(0), "");
}

TEST(CredentialStoreSecretService, ABusThatNeverAnswersFallsBackAfterTheTimeOut) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder folder;
  const fs::path socketPath = folder / "silent-bus";
  const std::string silent = "unix:path=" + socketPath.string();
  // The socket is opened inside the statement, so it belongs to the child and lives until that
  // process exits.
  EXPECT_EXIT(
      {
        // Accepts connections into its backlog and never says a word.
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 8) != 0) {
          std::cerr << "could not open the silent bus";
          // Code 2 sets a failed setup apart from the 1 of a failed check.
          std::exit(2);
        }
        expectFallbackToThePrivateFile(silent, folder.path());
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rc
