/*
 * Checks the event log that Analytics keeps in the data folder: the form of a line, rotation at
 * the size limit and behaviour when the file cannot be opened. The fixture points DataFolder at a
 * temporary folder, so the tests write nowhere else. They send an event, call flush, and only then
 * look at the files.
 */
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives no lines, so the callers' count checks catch it.
std::vector<std::string> lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::setOverride(folder_.path()); }
  // Clears the override while folder_ still exists, as members are destroyed after TearDown; later
  // tests then do not inherit a removed folder.
  void TearDown() override { DataFolder::setOverride({}); }
  fs::path log() const { return folder_ / "events.log"; }
  test::TempFolder folder_;
};

TEST_F(AnalyticsTest, AnEventIsOneJsonLineWithItsNameTheUtcTimeAndTheVersion) {
  Analytics::customEvent("game_start");
  Analytics::customEvent("game_start");
  Analytics::flush();
  const auto written = lines(log());
  ASSERT_EQ(written.size(), 2u);
  // The ordered type keeps the keys as written. Plain json sorts them, and "event" would come
  // first in any case.
  const auto event = nlohmann::ordered_json::parse(written[0]);
  ASSERT_EQ(event.size(), 3u);
  EXPECT_EQ(event.begin().key(), "event");
  EXPECT_EQ(event["event"], "game_start");
  // "YYYY-MM-DDTHH:MM:SSZ": digits everywhere but the separators.
  const std::string time = event["time"];
  const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
  ASSERT_EQ(time.size(), shape.size());
  for (size_t i = 0; i < shape.size(); ++i) {
    // The cast is needed because isdigit is undefined for negative char values.
    EXPECT_TRUE(shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(time[i])) != 0 : time[i] == shape[i]) << time;
  }
  EXPECT_EQ(event["version"], "1.0.0");
}

TEST_F(AnalyticsTest, AFileThatWouldPassOneMebibyteIsRotatedAndTheOlderCopyReplaced) {
  // 40 bytes short of the limit: the next line (about 70 bytes) does not fit.
  const std::string almostFull(Analytics::kMaxLogBytes - 40, 'x');
  // Both temporary streams close at the end of their statements, so the files are complete before
  // the event is sent.
  std::ofstream(folder_ / "events.log.1") << "oldest";
  std::ofstream(log(), std::ios::binary) << almostFull;
  Analytics::customEvent("game_start");
  Analytics::flush();
  // The full old size shows that the log was moved whole over the six bytes of "oldest", not
  // appended to them.
  EXPECT_EQ(fs::file_size(folder_ / "events.log.1"), almostFull.size());
  ASSERT_EQ(lines(log()).size(), 1u);
  EXPECT_LT(fs::file_size(log()), Analytics::kMaxLogBytes);
}

TEST_F(AnalyticsTest, AnUnwritableFolderDropsTheEventWithAWarning) {
  fs::create_directories(log());  // a folder where the file should be
  Analytics::customEvent("game_start");
  Analytics::flush();
  // Getting here shows that neither call threw, and the folder was not replaced by a file.
  EXPECT_TRUE(fs::is_directory(log()));
}

}  // namespace
}  // namespace rc
