/*
 * Checks that Preferences keeps text values in a JSON file across instances and copes with a file
 * it cannot use. Many tests change values through one instance and read them back through a fresh
 * one on the same path, which proves that they reached the disk. Damage to the whole file gets it
 * moved aside under a new name, while a single bad value is skipped alone. Captured warnings are
 * counted to tell an ordinary first run from a real problem.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

class PreferencesTest : public testing::Test {
 protected:
  Preferences open() const { return Preferences({.file = file}); }

  TempFolder folder;
  fs::path file = folder / "prefs.json";
};

TEST_F(PreferencesTest, ValuesSurviveAReloadAndMissingKeysGiveTheFallback) {
  {
    Preferences prefs = open();
    prefs.setString("vn_email", "ann@example.com");
    prefs.setString("other", "");
    prefs.setString("vn_email", "bob@example.com");
  }
  const Preferences reloaded = open();
  EXPECT_EQ(reloaded.getString("vn_email", "null"), "bob@example.com");
  EXPECT_TRUE(reloaded.hasKey("other"));
  EXPECT_EQ(reloaded.getString("other", "null"), "");
  EXPECT_FALSE(reloaded.hasKey("missing"));
  EXPECT_EQ(reloaded.getString("missing", "null"), "null");
}

TEST_F(PreferencesTest, ADeletedKeyStaysDeletedAfterAReload) {
  {
    Preferences prefs = open();
    prefs.setString("vn_email", "ann@example.com");
    prefs.setString("kept", "yes");
    prefs.deleteKey("vn_email");
    prefs.deleteKey("never-set");
  }
  const Preferences reloaded = open();
  EXPECT_FALSE(reloaded.hasKey("vn_email"));
  EXPECT_EQ(reloaded.getString("kept", ""), "yes");
}

TEST_F(PreferencesTest, AMissingFileIsAFirstRunWithoutWarningAndNoFileUntilAChange) {
  log::Capture capture;
  Preferences prefs = open();
  EXPECT_FALSE(prefs.hasKey("vn_email"));
  // Opening alone writes nothing; the file first appears with a change.
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(capture.warnings(), 0);
}

TEST_F(PreferencesTest, LivesInTheDataFolderByDefault) {
  DataFolder::setOverride(folder / "data");
  Preferences({}).setString("key", "value");
  DataFolder::setOverride({});
  EXPECT_TRUE(fs::exists(folder / "data" / "prefs.json"));
}

struct CorruptCase {
  const char* name;
  const char* content;
};

class CorruptPreferences : public PreferencesTest, public testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptPreferences, AreMovedAsideWithAWarningAndTheStoreStartsEmpty) {
  const std::string content = GetParam().content;
  std::ofstream(file) << content;

  log::Capture capture;
  Preferences prefs = open();
  EXPECT_EQ(capture.warnings(), 1);
  EXPECT_FALSE(prefs.hasKey("a"));

  const std::set<std::string> entries = folder.entries();
  // This is an ASSERT because begin() below must not be dereferenced on an empty set. The single
  // entry also shows that prefs.json was renamed, not copied, and that no new file has been
  // written in its place yet.
  ASSERT_EQ(entries.size(), 1u);
  const std::string aside = *entries.begin();
  EXPECT_TRUE(std::regex_match(aside, std::regex(R"(prefs\.json\.corrupt-[0-9]+)"))) << aside;
  EXPECT_EQ(readFile(folder / aside).value_or("unreadable"), content);

  prefs.setString("a", "fresh");
  // Reads through a second instance while prefs is still alive, so the value must be saved by
  // setString() itself and not by a destructor.
  EXPECT_EQ(open().getString("a", ""), "fresh");
}

INSTANTIATE_TEST_SUITE_P(Cases, CorruptPreferences,
                         testing::Values(CorruptCase{"NotJson", "{\"a\": \"cut off"},
                                         CorruptCase{"Empty", ""},
                                         CorruptCase{"NotAnObject", "[\"a\", \"b\"]"},
                                         CorruptCase{"Binary", "\x01\xff\xfe"}),
                         [](const testing::TestParamInfo<CorruptCase>& info) { return info.param.name; });

// A hand edit that writes a number or true where the game writes text costs that value only.
TEST_F(PreferencesTest, AValueOfTheWrongKindIsLeftOutAloneAndTheFileStaysInPlace) {
  std::ofstream(file) << R"({"a": "x", "b": 3, "c": true, "d": null, "e": "y"})";
  log::Capture capture;
  Preferences prefs = open();
  // One warning each for b, c and d: a number, a boolean and null are not text. Keys a and e are
  // read as usual.
  EXPECT_EQ(capture.warnings(), 3);
  EXPECT_TRUE(capture.contains("\"c\""));
  EXPECT_EQ(prefs.getString("a", ""), "x");
  EXPECT_EQ(prefs.getString("e", ""), "y");
  EXPECT_EQ(prefs.getString("b", "fallback"), "fallback");
  EXPECT_EQ(folder.entries(), std::set<std::string>{"prefs.json"}) << "nothing moved aside";

  // Saving writes the values held in memory, so b comes back as text and the skipped c is gone
  // from the file.
  prefs.setString("b", "4");
  const Preferences reloaded = open();
  EXPECT_EQ(reloaded.getString("b", ""), "4");
  EXPECT_EQ(reloaded.getString("a", ""), "x");
  EXPECT_FALSE(reloaded.hasKey("c"));
}

TEST_F(PreferencesTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
  fs::create_directory(file);
  log::Capture capture;
  Preferences prefs = open();
  EXPECT_EQ(capture.warnings(), 1);
  prefs.setString("a", "b");
  EXPECT_EQ(open().getString("a", ""), "b");
}

TEST_F(PreferencesTest, AFailedWriteWarnsAndKeepsTheValueInMemory) {
  std::ofstream(folder / "plain") << "a file, not a folder";
  // The parent is a plain file, so saving must fail while the store itself still works.
  Preferences prefs({.file = folder / "plain" / "prefs.json"});

  log::Capture capture;
  prefs.setString("vn_email", "ann@example.com");
  EXPECT_GE(capture.warnings(), 1);
  EXPECT_TRUE(capture.contains("vn_email"));
  EXPECT_EQ(prefs.getString("vn_email", "null"), "ann@example.com");
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefusedWithAWarningAndLaterChangesStillSave) {
  Preferences prefs = open();
  log::Capture capture;
  prefs.setString("bad", "\xff\xfe");
  // Here the key is the bad part: 0xc3 starts a two-byte UTF-8 character and nothing follows it.
  // Keys are checked like values, which gives the second warning.
  prefs.setString("\xc3", "value");
  EXPECT_EQ(capture.warnings(), 2);
  EXPECT_FALSE(prefs.hasKey("bad"));

  // The same 0xc3 followed by 0xa9 is a valid character, and the refused entries before it must
  // not stop this save.
  prefs.setString("good", "caf\xc3\xa9");
  EXPECT_EQ(open().getString("good", ""), "caf\xc3\xa9");
}

}  // namespace
}  // namespace rc
