/*
 * Runs the progress store in a World against a save file in a temporary folder: starting up,
 * saving, living through a scene load and taking in cloud answers. The store reads the file while
 * it is being created, so a test that needs saved progress calls writeSave before createStore.
 * Afterwards the store's record and the file are compared as ProgressData values, and the log
 * capture shows which path was taken. ProgressHandler::inst() gives the live store, of which there
 * is one at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/flow/GameUIController.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressBinary.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "progress/TempDataFolder.h"

namespace rc {
namespace {

// Keeps order and duplicates, since both are part of what the store has to preserve.
std::vector<std::int32_t> owned(const SavedList<BoughtSkins>& skins) {
  std::vector<std::int32_t> ids;
  for (const BoughtSkins& skin : skins) ids.push_back(skin.id);
  return ids;
}

// A record whose score, coins, duplicates in a row and mute flag differ from a new player's, so a
// test can tell values read from the file from defaults. The members not set here stay at their
// defaults.
ProgressData saved(std::vector<std::int32_t> skins, std::int32_t activeSkinId, std::int32_t quality = 1) {
  ProgressData data;
  data.maxScore = 12;
  data.coins = 340;
  data.activeSkinId = activeSkinId;
  data.graphicQuality = quality;
  data.duplicatesInRow = 2;
  data.muteMusic = true;
  for (std::int32_t id : skins) data.boughtSkins.add({id});
  return data;
}

class ProgressStore : public testing::Test {
 protected:
  // The store as a scene creates it: its scene data set before awake.
  ProgressHandler& createStore() {
    // Filled by the setup lambda, which runs before instantiate returns, so it can be dereferenced
    // at the end.
    ProgressHandler* store = nullptr;
    world_.instantiate(Template{"ProgressHandler", [&](GameObject& root) {
                                  store = &root.addComponent<ProgressHandler>();
                                  store->quality = &quality_;
                                }});
    return *store;
  }

  void writeSave(const ProgressData& data) {
    // An ASSERT leaves just this helper when it fails; the calling test carries on with the
    // failure recorded.
    ASSERT_TRUE(SaveSystem::writeSaveFile(SaveSystem::savePath(), data));
  }
  ProgressData onDisk() const {
    // Without the wait, the read could find the file as it was before a save still under way.
    SaveSystem::waitForSaves();
    return SaveSystem::readSaveFile(SaveSystem::savePath()).value();
  }

  // The order of the members matters, as they are destroyed in reverse: the World goes before the
  // quality settings its store points to, and the folder goes after both.
  test::TempDataFolder folder_;
  QualitySettings quality_;
  World world_;
  log::Capture log_;
};

TEST_F(ProgressStore, StartsFromTheSaveFileOrAsANewPlayer) {
  // With no file or an unreadable one the store starts as a new player. An empty owned list is a
  // middle case: skin 1 is added, but the saved score and the active skin 3 stay.
  const struct {
    const char* name;
    // Empty for no file at all; otherwise the raw bytes to put there.
    std::optional<std::string> file;
    std::vector<std::int32_t> owned;
    std::int32_t activeSkinId;
    // The prices match 500 plus 50 per owned entry, duplicates counted: one entry gives 550, and
    // the three entries 1, 4, 4 give 650.
    int price;
    float maxScore;
    int qualityLevel;
    std::vector<std::string> lines;
    int warnings;
  } cases[] = {
      {"first run",
       std::nullopt,
       {1},
       1,
       550,
       0,
       1,
       {"Save file neexistuje v " + folder_.path().string() + "/save.hi", "data je null", "AKTUALNI SKIN: 1"},
       0},
      {"duplicates kept",
       encodeProgress(saved({1, 4, 4}, 4)),
       {1, 4, 4},
       4,
       650,
       12,
       1,
       {"MAX SCORE: 12", "aktivni skin:4"},
       0},
      {"empty owned list",
       encodeProgress(saved({}, 3)),
       {1},
       3,
       550,
       12,
       1,
       {"MAX SCORE: 12", "aktivni skin:3"},
       0},
      {"saved quality applied", encodeProgress(saved({2}, 2, 4)), {2}, 2, 550, 12, 4, {"aktivni skin:2"}, 0},
      {"unreadable file", std::string("garbage"), {1}, 1, 550, 0, 1, {"data je null", "AKTUALNI SKIN: 1"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's file; remove does not fail when there is none.
    std::filesystem::remove(SaveSystem::savePath());
    if (c.file) {
      ASSERT_TRUE(writeFileAtomic(SaveSystem::savePath(), *c.file));
    }
    // No case expects level 0, so the level checked below must have been applied by the store.
    quality_.setLevel(0, true);
    // Captures this case's lines alone, so the counts of exactly one hold.
    log::Capture log;
    // Local to the loop, so the previous case's store is gone before the next one is created and
    // inst() can point to the new one.
    World world;
    ProgressHandler* store = nullptr;
    world.instantiate(Template{"ProgressHandler", [&](GameObject& root) {
                                 store = &root.addComponent<ProgressHandler>();
                                 store->quality = &quality_;
                               }});
    ASSERT_EQ(ProgressHandler::inst(), store);
    EXPECT_EQ(owned(store->boughtSkins), c.owned);
    EXPECT_EQ(store->activeSkinId, c.activeSkinId);
    EXPECT_EQ(store->LootBoxPrice(), c.price);
    EXPECT_EQ(store->maxScore, c.maxScore);
    EXPECT_EQ(quality_.level(), c.qualityLevel);
    EXPECT_TRUE(store->ids.empty());
    for (const std::string& line : c.lines) EXPECT_EQ(log.count(line), 1) << line;
    // Part of the line for a missing file. An unreadable file must not be reported as missing; it
    // gives a warning instead.
    EXPECT_EQ(log.count("neexistuje"), c.file ? 0 : 1);
    EXPECT_EQ(log.warnings(), c.warnings);
  }
}

TEST_F(ProgressStore, NewPlayersJsonHasTheMembersInOrder) {
  ProgressHandler& store = createStore();
  // The ordered variant keeps the keys as they stand in the text; the default nlohmann::json
  // object would sort them and hide a wrong order.
  const auto json = nlohmann::ordered_json::parse(ProgressData(store).MakeJson());
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"maxScore", "coins", "ids", "activeSkinId", "boughtSkins",
                                            "nextNoDuplicates", "duplicatesInRow", "longetivityIndex", "muteMusic",
                                            "muteSfx", "graphicQuality", "games_since_reward_ad_1",
                                            "games_since_reward_ad_2", "games_since_reward_ad_3"}));
  EXPECT_EQ(json["ids"], nlohmann::ordered_json::array());
  EXPECT_EQ(json["boughtSkins"].dump(), R"([{"id":1}])");
}

TEST_F(ProgressStore, AddingAnOwnedIdAppendsASecondEntry) {
  ProgressHandler& store = createStore();
  // Skin 1 is already owned by a new player, so this is a duplicate, and it raises the price from
  // 550 to 600 like a new skin would.
  store.addID(1);
  EXPECT_EQ(owned(store.boughtSkins), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(store.LootBoxPrice(), 600);
}

TEST_F(ProgressStore, SavesExactlyWhatItHolds) {
  writeSave(saved({1, 4, 4}, 4));
  ProgressHandler& store = createStore();
  store.coins = 900;
  // Changes both a plain value and the list after loading, so the file has to reflect the store's
  // present state and not what it once read.
  store.addID(6);
  ASSERT_TRUE(SaveSystem::SaveProgress(store));
  ProgressData expected = saved({1, 4, 4, 6}, 4);
  expected.coins = 900;
  // Compares the whole record, so a member lost on the way to the file shows up even though the
  // test never names it.
  EXPECT_EQ(onDisk(), expected);
}

TEST_F(ProgressStore, ALaterStoreLeavesTheLiveOneUntouched) {
  // The scene creates a store each time it loads, so the second load below brings a newcomer while
  // the first store is still alive.
  world_.registerScene(1, "GAME", [this](World&) { createStore(); });
  world_.loadScene(1);
  ProgressHandler* live = ProgressHandler::inst();
  ASSERT_NE(live, nullptr);
  live->coins = 77;  // not saved: the newcomer reads the file, the live store must keep 77
  // Also unsaved, so a list reloaded from the file would lose the 5.
  live->addID(5);
  world_.loadScene(1);
  // Gives the newcomer a frame to go away, so that the search by type can find just the live
  // store.
  world_.advance(0.02);
  EXPECT_EQ(ProgressHandler::inst(), live);
  EXPECT_EQ(live->coins, 77);
  EXPECT_EQ(owned(live->boughtSkins), (std::vector<std::int32_t>{1, 5}));
  EXPECT_EQ(world_.findObjectOfType<ProgressHandler>(), live);
  EXPECT_EQ(log_.count("data je null"), 2);  // the newcomer read the (missing) file for itself
}

TEST_F(ProgressStore, CloudFetchTakesTheElevenValuesKeepsTheSkinsAndSavesAtOnce) {
  writeSave(saved({1, 4}, 4));
  ProgressHandler& store = createStore();
  // The snapshot carries ids, activeSkinId and boughtSkins as well, with values unlike the local
  // ones, so the test would notice if they were taken over. That leaves eleven of the fourteen
  // members.
  store.CloudFetchData(
      R"({"maxScore":30.0,"coins":5000,"ids":[9],"activeSkinId":7,"boughtSkins":[{"id":7},{"id":8}],)"
      R"("nextNoDuplicates":1,"duplicatesInRow":6,"longetivityIndex":44,"muteMusic":false,"muteSfx":true,)"
      R"("graphicQuality":3,"games_since_reward_ad_1":1,"games_since_reward_ad_2":2,"games_since_reward_ad_3":3})");
  // The skins and active skin 4 come from the local save, the quality level 3 from the snapshot.
  ProgressData expected = saved({1, 4}, 4, 3);
  expected.maxScore = 30;
  expected.coins = 5000;
  expected.nextNoDuplicates = 1;
  expected.duplicatesInRow = 6;
  expected.longetivityIndex = 44;
  expected.muteMusic = false;
  expected.muteSfx = true;
  expected.games_since_reward_ad_1 = 1;
  expected.games_since_reward_ad_2 = 2;
  expected.games_since_reward_ad_3 = 3;
  EXPECT_EQ(ProgressData(store), expected);
  // The test calls no save itself, so the fetch must have written the file.
  EXPECT_EQ(onDisk(), expected);
  EXPECT_TRUE(log_.contains("fetch data"));
}

TEST_F(ProgressStore, CloudFetchOfABrokenSnapshotKeepsTheLocalProgress) {
  // Holds just the eleven members a snapshot needs, so each edit below introduces a single fault.
  const std::string full =
      R"({"maxScore":3.0,"coins":1,"nextNoDuplicates":0,"duplicatesInRow":0,"longetivityIndex":0,)"
      R"("muteMusic":false,"muteSfx":false,"graphicQuality":1,"games_since_reward_ad_1":0,)"
      R"("games_since_reward_ad_2":0,"games_since_reward_ad_3":0})";
  // The text to replace must occur in the full snapshot: otherwise find gives npos and replace
  // throws.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = full;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Trailing spaces are legal JSON, so the padded row can fail by its size alone. The last row
  // shows that ids are still checked for their type, although a fetch does not take them over.
  const struct {
    std::string response;
    const char* reason;
  } cases[] = {
      {"{}",
       "it lacks the members maxScore, coins, nextNoDuplicates, duplicatesInRow, longetivityIndex, muteMusic, "
       "muteSfx, graphicQuality, games_since_reward_ad_1, games_since_reward_ad_2, games_since_reward_ad_3"},
      {"not json", "it is not valid JSON"},
      {"[" + full + "]", "it is not a JSON object"},
      {full + std::string(64 * 1024, ' '), "it is larger than 64 KiB"},
      {with(R"("coins":1)", R"("coins":"1")"), "coins must be an integer"},
      {with(R"("coins":1)", R"("coins":2147483648)"), "coins 2147483648 is out of the range of a 32-bit integer"},
      {with(R"("coins":1)", R"("coins":1,"coins":2)"), "the key \"coins\" appears twice"},
      {with(R"("maxScore":3.0,)", ""), "it lacks the member maxScore"},
      {with(R"("muteSfx":false)", R"("muteSfx":0)"), "muteSfx must be true or false"},
      {with(R"("coins":1)", R"("coins":1,"ids":"x")"), "ids must be an array"},
  };
  writeSave(saved({1, 4}, 4));
  ProgressHandler& store = createStore();
  // One store serves all the cases, so a value that slipped in from a broken snapshot would also
  // fail the cases after it.
  for (const auto& bad : cases) {
    log::Capture log;
    store.CloudFetchData(bad.response);
    // The refusal covers the whole snapshot: where just the coins are wrong, the valid score of 3
    // is not adopted either.
    EXPECT_EQ(ProgressData(store), saved({1, 4}, 4)) << bad.reason;
    EXPECT_EQ(onDisk(), saved({1, 4}, 4)) << bad.reason;
    ASSERT_EQ(log.warnings(), 1) << bad.reason;
    // The first captured line has to be the one that gives the reason.
    EXPECT_NE(log.lines()[0].text.find(bad.reason), std::string::npos) << log.lines()[0].text;
    EXPECT_TRUE(log.contains("server error - ")) << bad.reason;
    EXPECT_FALSE(log.contains("fetch data")) << bad.reason;
  }
  // The full snapshot itself is adopted.
  store.CloudFetchData(full);
  // The save held 340 coins, so 1 shows that the unedited text is accepted and the refusals above
  // came from the edits.
  EXPECT_EQ(store.coins, 1);
  EXPECT_EQ(onDisk().coins, 1);
}

TEST_F(ProgressStore, CloudFetchClampsValuesTheGameDoesNotAcceptWithAWarningEach) {
  writeSave(saved({1, 4}, 4));
  ProgressHandler& store = createStore();
  // The numbers all fit their types, the smallest int included, so the snapshot is parsed and then
  // corrected instead of being refused.
  store.CloudFetchData(
      R"({"maxScore":-1,"coins":-5,"nextNoDuplicates":0,"duplicatesInRow":-2147483648,"longetivityIndex":3,)"
      R"("muteMusic":false,"muteSfx":false,"graphicQuality":9,"games_since_reward_ad_1":0,)"
      R"("games_since_reward_ad_2":0,"games_since_reward_ad_3":-1})");
  EXPECT_EQ(store.maxScore, 0);
  EXPECT_EQ(store.coins, 0);
  EXPECT_EQ(store.duplicatesInRow, 0);
  // Within its limits, so it passes unchanged beside the corrected ones.
  EXPECT_EQ(store.longetivityIndex, 3);
  EXPECT_EQ(store.graphicQuality, 5);
  EXPECT_EQ(store.games_since_reward_ad_3, 0);
  // The corrected value is what reaches the file, not the -5 that was sent.
  EXPECT_EQ(onDisk().coins, 0);
  // One each for the score, the coins, the duplicates in a row, the quality level and the third
  // reward counter.
  EXPECT_EQ(log_.warnings(), 5);
  EXPECT_TRUE(log_.contains("Cloud progress: coins -5 is below 0, so 0 is taken"));
  EXPECT_TRUE(log_.contains("Cloud progress: graphicQuality 9 is above 5, so 5 is taken"));
  EXPECT_TRUE(log_.contains("Cloud progress: maxScore -1 is not a finite number of at least 0, so 0 is taken"));
  EXPECT_TRUE(log_.contains("fetch data"));
}

TEST_F(ProgressStore, CloudOutcomesLogTheirLines) {
  ProgressHandler& store = createStore();
  store.CloudUploadedData();
  store.CloudUnauthorized();
  // The text given is logged as it stands after the prefix, so the caller decides what the line
  // shows.
  store.CloudServerError("http://localhost:8080/api/store/velnor");
  EXPECT_EQ(log_.count("uploaded data"), 1);
  EXPECT_EQ(log_.count("unauthorized"), 1);
  EXPECT_EQ(log_.count("server error - http://localhost:8080/api/store/velnor"), 1);
}

TEST_F(ProgressStore, TheStartUpCheckAndEveryCloudOutcomeHideTheLoadingIndicator) {
  GameObject& loading = world_.createObject("LoadingUI");
  // Created before the store, so the controller and its indicator are in place when the store runs
  // its first frame.
  world_.instantiate(Template{"GameUIController", [&](GameObject& root) {
                                root.addComponent<GameUIController>().LoadingUI = &loading;
                              }});
  ProgressHandler& store = createStore();
  world_.advance(0.02);  // the store's first frame: nobody is logged in, so nothing is uploaded
  EXPECT_FALSE(loading.activeSelf());
  // Wrapped in std::function because the lambdas all differ in type. The fetch appears twice, once
  // with a snapshot that is refused and once with the store's own record, which is accepted, since
  // both ways out must hide the indicator.
  const std::function<void()> outcomes[] = {
      [&] { store.CloudUploadedData(); },
      [&] { store.CloudUnauthorized(); },
      [&] { store.CloudServerError("store"); },
      [&] { store.CloudFetchData("{}"); },
      [&] { store.CloudFetchData(ProgressData(store).MakeJson()); },
  };
  for (const auto& outcome : outcomes) {
    // Shown again before each outcome; otherwise the one before would have hidden it already and
    // the check would pass by itself.
    loading.setActive(true);
    outcome();
    EXPECT_FALSE(loading.activeSelf());
  }
}

}  // namespace
}  // namespace rc
