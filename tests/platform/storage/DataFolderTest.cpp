/*
 * Checks where DataFolder puts the game's files: in the override if there is one, else where
 * XDG_DATA_HOME or HOME says, else in a temporary folder. The fixture points HOME and TMPDIR into
 * a test folder and clears the override around each test. That matters because the answer is kept
 * for the whole process: a path once resolved stays until setOverride() is called. An override
 * that cannot be used is reported by error() instead of being replaced.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EnvironmentGuard.h"
#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using test::EnvironmentGuard;
using test::TempFolder;

class DataFolderTest : public testing::Test {
 protected:
  DataFolderTest() {
    env.set("HOME", (folder / "home").string());
    env.set("TMPDIR", (folder / "tmp").string());
    fs::create_directory(folder / "tmp");
    // Drops a path resolved by an earlier test in this process, so that the next path() looks at
    // the environment set here.
    DataFolder::setOverride({});
  }
  ~DataFolderTest() override { DataFolder::setOverride({}); }

  // Members are destroyed in reverse order, so env puts the variables back before the folder they
  // point into goes away.
  TempFolder folder;
  EnvironmentGuard env;
};

struct EnvironmentCase {
  const char* name;
  std::optional<std::string> xdgDataHome;  // relative to the test folder when it does not start with '/'
  std::string expected;                    // relative to the test folder
};

class DataFolderFromEnvironment : public DataFolderTest,
                                  public testing::WithParamInterface<EnvironmentCase> {};

TEST_P(DataFolderFromEnvironment, IsCreatedPrivateWhereTheEnvironmentSays) {
  const EnvironmentCase& c = GetParam();
  std::optional<std::string> xdg = c.xdgDataHome;
  // Turns "/xdg" into an absolute path inside the test folder. The slash is cut off first because
  // joining a path with an absolute one would discard the folder. Values without a leading slash,
  // such as "xdg", go in unchanged.
  if (xdg && xdg->starts_with("/")) *xdg = (folder / xdg->substr(1)).string();
  env.set("XDG_DATA_HOME", xdg);

  log::Capture capture;
  const fs::path path = DataFolder::path();
  EXPECT_EQ(path, folder / c.expected);
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms::owner_all);
  EXPECT_EQ(capture.warnings(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderFromEnvironment,
    testing::Values(EnvironmentCase{"XdgDataHome", "/xdg", "xdg/rail-charge"},
                    EnvironmentCase{"NoXdgDataHome", std::nullopt, "home/.local/share/rail-charge"},
                    EnvironmentCase{"EmptyXdgDataHome", "", "home/.local/share/rail-charge"},
                    EnvironmentCase{"RelativeXdgDataHomeIsIgnored", "xdg", "home/.local/share/rail-charge"}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return info.param.name; });

TEST_F(DataFolderTest, OverrideWinsOverTheEnvironmentAndIsKeptUntilRemoved) {
  env.set("XDG_DATA_HOME", (folder / "xdg").string());
  DataFolder::setOverride(folder / "chosen");
  EXPECT_EQ(DataFolder::path(), folder / "chosen");
  EXPECT_TRUE(fs::is_directory(folder / "chosen"));
  EXPECT_FALSE(fs::exists(folder / "xdg"));

  // Clearing the override also drops the kept path, so the environment counts again.
  DataFolder::setOverride({});
  EXPECT_EQ(DataFolder::path(), folder / "xdg" / "rail-charge");
}

TEST_F(DataFolderTest, IsResolvedOnceUntilTheOverrideChanges) {
  env.set("XDG_DATA_HOME", (folder / "first").string());
  const fs::path first = DataFolder::path();
  // Changing the variable after the first path() has no effect, so one run cannot split its files
  // between two folders.
  env.set("XDG_DATA_HOME", (folder / "second").string());
  EXPECT_EQ(DataFolder::path(), first);
}

// No writable home: the default folder cannot be made, and the game plays on in a temporary one.
TEST_F(DataFolderTest, ADefaultFolderThatCannotBeCreatedFallsBackToAPrivateTemporaryFolderWithAWarning) {
  // A plain file in the place of HOME makes creating folders below it fail, even for root.
  std::ofstream(folder / "home") << "a file, not a folder";

  log::Capture capture;
  const fs::path path = DataFolder::path();
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains((folder / "home" / ".local" / "share" / "rail-charge").string()));
  EXPECT_EQ(path.parent_path(), folder / "tmp");
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms::owner_all);
  EXPECT_EQ(DataFolder::error(), "") << "the default folder's fallback is no error";
}

// A folder the player named is kept, usable or not: `error` says why not, and no temporary
// folder is made in its place.
struct UnusableCase {
  const char* name;
  const char* file;    // a plain file made in the test folder
  const char* chosen;  // the --data-dir, in the test folder
  const char* why;
};

class UnusableOverride : public DataFolderTest, public testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableOverride, IsReportedAndNeverReplaced) {
  const UnusableCase& c = GetParam();
  std::ofstream(folder / c.file) << "a file, not a folder";
  DataFolder::setOverride(folder / c.chosen);

  log::Capture capture;
  EXPECT_EQ(DataFolder::path(), folder / c.chosen);
  EXPECT_NE(DataFolder::error().find(c.why), std::string::npos) << DataFolder::error();
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains((folder / c.chosen).string()));
  EXPECT_TRUE(fs::is_empty(folder / "tmp")) << "no temporary folder";

  // error() is asked without a path() call before it, so it has to judge the new override itself
  // and not repeat the old answer.
  DataFolder::setOverride(folder / "usable");
  EXPECT_EQ(DataFolder::error(), "");
}

// The first case names the plain file itself; the second names plain/data, whose parent is that
// file, so creating it fails with the system's ENOTDIR text.
INSTANTIATE_TEST_SUITE_P(Cases, UnusableOverride,
                         testing::Values(UnusableCase{"APlainFile", "plain", "plain", "not a folder"},
                                         UnusableCase{"UnderAPlainFile", "plain", "plain/data", "Not a directory"}),
                         [](const testing::TestParamInfo<UnusableCase>& info) { return info.param.name; });

}  // namespace
}  // namespace rc
