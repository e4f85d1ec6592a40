/*
 * Checks how progress is encoded to a save file and read back, and how the dump and write commands
 * turn a file into JSON and JSON into a file. Most failure tests start from the bytes or JSON of
 * one sample record, change one spot and look for the message that names the fault. Loading moves
 * an unreadable file aside and clamps values out of range, whereas the write command refuses such
 * a record and leaves the existing file alone. The fixture provides a temporary data folder and a
 * log capture and resets the library name, which is shared state.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <sstream>

#include "app/SaveCommands.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressBinary.h"
#include "progress/SaveSystem.h"
#include "progress/TempDataFolder.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

// Tests search the encoded bytes and the JSON for parts of this record, such as "coins":321 or an
// empty ids list. Changing a value here means changing those searches too: a text that is not
// found makes std::string::replace throw. The byte positions in the expected message for a
// truncated file depend on this record as well.
ProgressData sample() {
  ProgressData data;
  data.maxScore = 17;
  data.coins = 321;
  data.activeSkinId = 4;
  data.graphicQuality = 2;
  data.boughtSkins.add({1});
  data.boughtSkins.add({4});
  data.muteSfx = true;
  return data;
}

class SaveFile : public testing::Test {
 protected:
  // The library name outlives a test, so it is put back here even when a test fails halfway.
  void TearDown() override {
    SaveSystem::setLibraryName(std::string(kDefaultLibraryName));
  }

  // Names of the files moved aside, in sorted order because the folder's entries come as a set.
  // That order need not be the order in which they were made.
  std::vector<std::string> corruptFiles() const {
    std::vector<std::string> names;
    for (const std::string& name : folder_.entries()) {
      if (name.starts_with("save.hi.corrupt-")) names.push_back(name);
    }
    return names;
  }

  test::TempDataFolder folder_;
  log::Capture log_;
};

TEST_F(SaveFile, LivesInTheDataFolderAndReadsBackWhatWasWritten) {
  EXPECT_EQ(SaveSystem::savePath(), folder_.path().string() + "/save.hi");
  ASSERT_TRUE(SaveSystem::writeSaveFile(SaveSystem::savePath(), sample()));
  EXPECT_EQ(SaveSystem::LoadProgress(), sample());
  EXPECT_EQ(log_.warnings(), 0);
  // Nothing but the save may remain, so a temporary file left behind by the write would fail here.
  EXPECT_EQ(folder_.entries(), std::set<std::string>{"save.hi"});
}

// A missing file is the normal first run: it gives no value, as an unreadable file does, but logs
// a plain line and no warning.
TEST_F(SaveFile, MissingFileIsLoggedWithItsPath) {
  EXPECT_EQ(SaveSystem::LoadProgress(), std::nullopt);
  EXPECT_TRUE(log_.contains("Save file neexistuje v " + folder_.path().string() + "/save.hi"));
  EXPECT_EQ(log_.warnings(), 0);
}

TEST_F(SaveFile, UnreadableFileIsMovedAsideWithAWarningAndNeverReadAgain) {
  const std::string good = encodeProgress(sample());
  ProgressData notFull = sample();
  // One skin in four slots leaves the list well formed, so the edit below makes its size the
  // single fault.
  notFull.boughtSkins = SavedList<BoughtSkins>::restore({{1}}, 4, 1);
  std::string tooLong = encodeProgress(notFull);
  // The search text is five bytes long, so + 5 lands on the first byte of the size that follows
  // it. The sv suffix keeps the zero bytes, at which a plain C string would end.
  tooLong[tooLong.find("\x09\x06\x00\x00\x00"sv) + 5] = 9;  // _size 9 in 4 slots
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "stream ends inside stream header"},
      {"truncated", good.substr(0, good.size() / 2), "exceeds the 93 bytes left, at byte 453"},
      {"garbage", "this is no save file", "not the stream header"},
      {"wrong root",
       [] {
         std::string other = encodeProgress(sample());
         // The new name also has twelve characters, so the length stored before it stays right and
         // the reader gets as far as comparing names.
         other.replace(other.find("ProgressData"), 12, "ProgressDatX");
         return other;
       }(),
       "the root object is a ProgressDatX, not a ProgressData"},
      {"hostile length", good.substr(0, 17) + "\x06\x01\x00\x00\x00\xff\xff\xff\xff\x07"s,
       "exceeds the 0 bytes left"},
      {"list longer than its slots", tooLong, "_size 9 does not fit its 4 slots"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    // A capture for this row alone, so one warning means one from this load. The fixture's capture
    // sees the same lines and is searched after the loop.
    log::Capture log;
    ASSERT_TRUE(writeFileAtomic(SaveSystem::savePath(), bad.bytes));
    EXPECT_EQ(SaveSystem::LoadProgress(), std::nullopt);
    // The file must be gone from its place, or the next load would read the same bad bytes again.
    EXPECT_FALSE(fs::exists(SaveSystem::savePath()));
    ASSERT_EQ(log.warnings(), 1);
    const std::string& warning = log.lines().back().text;
    EXPECT_NE(warning.find(bad.reason), std::string::npos) << warning;
    EXPECT_FALSE(log.contains("neexistuje"));
  }
  // Every bad file is kept under its own name, which its warning names.
  const std::vector<std::string> kept = corruptFiles();
  // One kept file per row shows that a later bad file did not overwrite an earlier one.
  ASSERT_EQ(kept.size(), std::size(cases));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // The closing " and" ends the name, so a name that is the beginning of another one does not
    // match twice.
    EXPECT_EQ(log_.count("kept it as " + (folder_ / kept[i]).string() + " and"), 1) << kept[i];
    EXPECT_TRUE(readFile(folder_ / kept[i]));
  }
}

// These must be judged before any read: opening a FIFO for reading can block until a writer comes,
// and /dev/zero has no end. The last row has 2097152 bytes, twice the cap.
TEST_F(SaveFile, ASaveThatIsNoRegularFileOrIsOverTheCapIsKeptAsideUnread) {
  const struct {
    const char* name;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"FIFO", [] { ASSERT_EQ(::mkfifo(SaveSystem::savePath().c_str(), 0600), 0); }, "it is not a regular file"},
      {"link to a device", [] { fs::create_symlink("/dev/zero", SaveSystem::savePath()); },
       "it is not a regular file"},
      {"folder", [] { fs::create_directory(SaveSystem::savePath()); }, "it is not a regular file"},
      {"2 MiB", [] { ASSERT_TRUE(writeFileAtomic(SaveSystem::savePath(), std::string(2 << 20, '\0'))); },
       "it is larger than 1048576 bytes"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.name);
    log::Capture log;
    bad.make();
    std::ostringstream out, err;
    // The dump comes first because it leaves the file where it is, while the load after it moves
    // the file away. The dump also adds nothing to the log, where a single warning is expected.
    EXPECT_EQ(runDumpSave(SaveSystem::savePath(), out, err), 2);
    EXPECT_NE(err.str().find(bad.reason), std::string::npos) << err.str();
    EXPECT_EQ(SaveSystem::LoadProgress(), std::nullopt);
    // symlink_status looks at the link itself rather than at its target, so a link left in place
    // is noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SaveSystem::savePath())));
    ASSERT_EQ(log.warnings(), 1);
    EXPECT_NE(log.lines().back().text.find(bad.reason), std::string::npos) << log.lines().back().text;
  }
  EXPECT_EQ(corruptFiles().size(), std::size(cases));
}

// Goes from record to file to JSON to a second file and compares the two files byte by byte, which
// also covers what a comparison of records could miss.
TEST_F(SaveFile, WhatTheDumpCommandPrintsTheWriteCommandTakesBackUnchanged) {
  // Fills every member. The two mute flags are opposites, so a mix-up between them changes the
  // result, and the ids list holds both 0 and the largest 32-bit value.
  const auto extreme = [](float score, std::int32_t counter, std::int32_t skin, bool flag) {
    ProgressData data;
    data.maxScore = score;
    data.coins = counter;
    data.ids.add(0);
    data.ids.add(2147483647);
    data.activeSkinId = skin;
    data.boughtSkins.add({skin});
    data.nextNoDuplicates = counter;
    data.duplicatesInRow = counter;
    data.longetivityIndex = counter;
    data.muteMusic = flag;
    data.muteSfx = !flag;
    data.graphicQuality = flag ? 5 : 0;
    data.games_since_reward_ad_1 = counter;
    data.games_since_reward_ad_2 = counter;
    data.games_since_reward_ad_3 = counter;
    return data;
  };
  const ProgressData cases[] = {
      extreme(2147483520.0f, 2147483647, 10, true),  // the largest whole float below 2^31
      extreme(0.0f, 0, 0, false),
      extreme(16777216.0f, 1, 1, true),
      extreme(7.0f, 7, 7, false),
  };
  for (const ProgressData& data : cases) {
    SCOPED_TRACE(data.MakeJson());
    ASSERT_TRUE(SaveSystem::writeSaveFile(folder_ / "first.hi", data));
    std::ostringstream dumped, err;
    ASSERT_EQ(runDumpSave((folder_ / "first.hi").string(), dumped, err), 0) << err.str();
    std::istringstream in(dumped.str());
    ASSERT_EQ(runWriteSave((folder_ / "second.hi").string(), in, err), 0) << err.str();
    // The two fallback texts differ, so two files that cannot be read do not count as equal.
    EXPECT_EQ(readFile(folder_ / "second.hi").value_or("second unreadable"), readFile(folder_ / "first.hi").value_or("first unreadable"));
  }
}

// The parent folder does not exist and is not created by the write. The failure comes back as a
// false result, next to one warning.
TEST_F(SaveFile, FailedWriteWarnsAndReportsFailure) {
  EXPECT_FALSE(SaveSystem::writeSaveFile(folder_ / "missing-folder" / "save.hi", sample()));
  EXPECT_EQ(log_.warnings(), 1);
}

// The library name is part of the file's bytes, but reading does not depend on it: a save written
// under another name loads the same record.
TEST_F(SaveFile, LibraryNameIsASettingAndAnyLibraryReadsBack) {
  SaveSystem::setLibraryName("Velnor.Game");
  ASSERT_TRUE(SaveSystem::writeSaveFile(SaveSystem::savePath(), sample()));
  const std::string bytes = readFile(SaveSystem::savePath()).value_or("");
  EXPECT_NE(bytes.find("Velnor.Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
            std::string::npos);
  // Catches a place that would still write a fixed name instead of the setting.
  EXPECT_EQ(bytes.find("RailCharge"), std::string::npos);
  EXPECT_EQ(SaveSystem::LoadProgress(), sample());
}

TEST_F(SaveFile, DecodingNamesTheMemberThatIsWrong) {
  const std::string good = encodeProgress(sample());
  // Changes the first match in a copy of the good bytes. The replacements used below are as long
  // as what they replace, so the stored lengths still fit and only the named member is wrong.
  const auto edited = [&](std::string_view from, std::string_view to) {
    std::string bytes = good;
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  // Some literals are split after the hex escape because the next letter would be read as part of
  // it: in "\x05coins" the c is a hex digit, and so is the B of BoughtSkins.
  const struct {
    std::string bytes;
    const char* error;
  } cases[] = {
      {edited("\x05"
              "coins",
              "\x05"
              "coinz"),
       "ProgressData has no member coins"},
      {edited("\x0b\x08\x7e"sv, "\x0b\x0b\x7e"sv), "ProgressData.coins is not an Int32"},
      {edited("\x02id\x00\x08"sv, "\x02id\x00\x0b"sv), "BoughtSkins.id is not an Int32"},
      {edited("\x0b"
              "BoughtSkins\x01",
              "\x0b"
              "BoughtSkinz\x01"),
       "a boughtSkins entry is not a BoughtSkins"},
  };
  for (const auto& bad : cases) {
    const Result<ProgressData> data = decodeProgress(bad.bytes);
    ASSERT_FALSE(data) << bad.error;
    EXPECT_NE(data.error().find(bad.error), std::string::npos) << data.error();
  }
}

// Success returns 0 with the JSON and a newline on the output stream. A fault returns 2 with a
// message that names the file on the error stream, and the missing file shows that the output then
// stays empty.
TEST_F(SaveFile, DumpCommandPrintsTheJsonFormOrNamesTheFault) {
  ASSERT_TRUE(SaveSystem::writeSaveFile(SaveSystem::savePath(), sample()));
  std::ostringstream out, err;
  EXPECT_EQ(runDumpSave(SaveSystem::savePath(), out, err), 0);
  EXPECT_EQ(out.str(), sample().MakeJson() + "\n");
  EXPECT_EQ(err.str(), "");

  std::ostringstream missingOut, missingErr;
  EXPECT_EQ(runDumpSave((folder_ / "nope").string(), missingOut, missingErr), 2);
  EXPECT_EQ(missingErr.str(), "rail-charge: " + (folder_ / "nope").string() + ": no such file\n");
  EXPECT_EQ(missingOut.str(), "");

  ASSERT_TRUE(writeFileAtomic(folder_ / "bad", "junk"));
  std::ostringstream badOut, badErr;
  EXPECT_EQ(runDumpSave((folder_ / "bad").string(), badOut, badErr), 2);
  EXPECT_NE(badErr.str().find("not a readable save file: stream starts with record"), std::string::npos);
}

TEST_F(SaveFile, WriteCommandSavesTheJsonRecordOrRefusesIt) {
  const std::string file = (folder_ / "written.hi").string();
  std::istringstream in(sample().MakeJson());
  std::ostringstream err;
  EXPECT_EQ(runWriteSave(file, in, err), 0) << err.str();
  EXPECT_EQ(SaveSystem::readSaveFile(file).value(), sample());

  std::string tooMany = sample().MakeJson();
  // 4294967296 is 2^32, which would become 0 if it were cut to 32 bits; it has to be refused
  // before any such conversion.
  tooMany.replace(tooMany.find("321"), 3, "4294967296");
  const struct {
    std::string json;
    const char* error;
  } refused[] = {
      {"{\"coins\":", "standard input is not a save record: it is not valid JSON"},
      {tooMany, "coins 4294967296 is out of range"},
      {"{\"coin\":5}", "unknown member \"coin\""},
  };
  for (const auto& bad : refused) {
    std::istringstream badIn(bad.json);
    std::ostringstream badErr;
    EXPECT_EQ(runWriteSave(file, badIn, badErr), 2) << bad.json;
    EXPECT_NE(badErr.str().find(bad.error), std::string::npos) << badErr.str();
    // Read again after each refusal: the record must be checked in full before the file is
    // touched.
    EXPECT_EQ(SaveSystem::readSaveFile(file).value(), sample()) << "a refused record replaced the file";
  }
}

// The write command is stricter than loading: coins of -1 are refused here, while a file that
// holds negative coins is clamped to 0 with a warning.
TEST_F(SaveFile, WriteCommandRefusesWhatTheReaderWouldRefuseOrChange) {
  const std::string file = (folder_ / "written.hi").string();
  // Puts a good file in place first, so that a refused record has something it could wrongly
  // replace.
  ASSERT_TRUE(SaveSystem::writeSaveFile(file, sample()));
  // Edits one spot of the sample's JSON. To drop a member, the text must include its comma, or the
  // result is no longer valid JSON and fails for another reason.
  const auto with = [](std::string from, std::string to) {
    std::string json = sample().MakeJson();
    json.replace(json.find(from), from.size(), to);
    return json;
  };
  // The list comes to 80003 characters, above the 64 KiB limit of a record but far below the
  // 1048576 bytes accepted from standard input, so it is the record's limit that answers. The row
  // of spaces is one byte over the input limit instead.
  std::string manyIds = "[0";
  for (int i = 0; i < 40000; ++i) manyIds += ",0";  // 80 KB of text: more than a snapshot holds
  manyIds += "]";
  const struct {
    std::string json;
    const char* error;
  } refused[] = {
      {with(R"("coins":321,)", ""), "it lacks the member coins"},
      {with(R"("coins":321)", R"("coins":321,"coins":5)"), "the key \"coins\" appears twice"},
      {with(R"("coins":321)", R"("coins":-1)"), "not a save record: coins -1 is out of range"},
      {with(R"("graphicQuality":2)", R"("graphicQuality":6)"), "graphicQuality 6 is out of range"},
      {with(R"("maxScore":17.0)", R"("maxScore":-0.5)"), "maxScore must be a whole number"},
      {with(R"("ids":[])", R"("ids":)" + manyIds), "it is larger than 64 KiB"},
      {std::string(kMaxReadBytes + 1, ' '), "standard input is larger than 1048576 bytes"},
  };
  for (const auto& bad : refused) {
    SCOPED_TRACE(bad.error);
    std::istringstream in(bad.json);
    std::ostringstream err;
    EXPECT_EQ(runWriteSave(file, in, err), 2);
    EXPECT_NE(err.str().find(bad.error), std::string::npos) << err.str();
    EXPECT_EQ(SaveSystem::readSaveFile(file).value(), sample()) << "a refused record replaced the file";
  }
}

TEST_F(SaveFile, ValuesTheGameDoesNotAcceptAreClampedAsTheFileIsReadWithAWarningEach) {
  ProgressData odd = sample();
  odd.coins = -40;
  odd.graphicQuality = 9;
  odd.longetivityIndex = -1;
  // Writing a record straight to a file does not check ranges, which is how the odd values get
  // there.
  ASSERT_TRUE(SaveSystem::writeSaveFile(SaveSystem::savePath(), odd));
  const std::optional<ProgressData> loaded = SaveSystem::LoadProgress();
  ASSERT_TRUE(loaded);
  // Starts from the odd record and corrects just the three clamped members, so a change to any
  // other member fails the comparison.
  ProgressData expected = odd;
  expected.coins = 0;
  expected.graphicQuality = 5;
  expected.longetivityIndex = 0;
  EXPECT_EQ(*loaded, expected);
  EXPECT_EQ(log_.warnings(), 3);
  EXPECT_TRUE(log_.contains("Save file " + SaveSystem::savePath() + ": coins -40 is below 0, so 0 is taken"));
  EXPECT_TRUE(corruptFiles().empty()) << "a clamped file is no unreadable one";
}

}  // namespace
}  // namespace rc
