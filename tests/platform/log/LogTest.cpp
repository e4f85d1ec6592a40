// The log: warnings on the terminal, information lines too only when verbose, every line in the
// log file, which is rotated at 1 MiB keeping one old copy.

#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rc {
namespace {

namespace fs = std::filesystem;

std::string text(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Standard error while `write` runs.
template <class Write>
std::string terminal(Write write) {
  testing::internal::CaptureStderr();
  write();
  return testing::internal::GetCapturedStderr();
}

TEST(Log, TheTerminalShowsWarningsAndInformationOnlyWhenVerbose) {
  std::string shown = terminal([] {
    log::info("Saving data one");
    log::warn("Sound: two not found!");
  });
  EXPECT_EQ(shown.find("Saving data one"), std::string::npos);
  EXPECT_NE(shown.find("[warning] Sound: two not found!"), std::string::npos);

  log::setVerbose(true);
  shown = terminal([] { log::info("Saving data three"); });
  log::setVerbose(false);
  EXPECT_NE(shown.find("[info] Saving data three"), std::string::npos);
}

// One test owns the process's log file: the logger keeps it open to the end.
TEST(Log, EveryLineGoesToTheFileWhichKeepsOneOldCopyOfAMebibyte) {
  std::string pattern = (fs::path(testing::TempDir()) / "rc-log-XXXXXX").string();
  const fs::path folder = ::mkdtemp(pattern.data());
  const fs::path file = folder / "state" / "rail-charge" / "game.log";
  ASSERT_TRUE(log::openFile(file));
  log::info("Save file neexistuje v {}", "/x");
  log::warn("Sound: {} not found!", "y");
  const std::string first = text(file);
  EXPECT_NE(first.find("[info] Save file neexistuje v /x"), std::string::npos) << first;
  EXPECT_NE(first.find("[warning] Sound: y not found!"), std::string::npos);

  const std::string line(200, 'x');
  for (int i = 0; i < 12000; ++i) log::info("{} {}", i, line);  // about 2.6 MB
  EXPECT_TRUE(fs::exists(folder / "state" / "rail-charge" / "game.1.log"));
  EXPECT_FALSE(fs::exists(folder / "state" / "rail-charge" / "game.2.log"));
  EXPECT_LE(fs::file_size(file), 1024u * 1024u);
  EXPECT_LE(fs::file_size(folder / "state" / "rail-charge" / "game.1.log"), 1024u * 1024u);
  EXPECT_NE(text(file).find("11999 "), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace rc
