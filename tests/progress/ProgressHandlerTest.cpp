/*
 * Runs the progress store and compares its members, its save file, its log lines and its change
 * signal with expected values. The fixture gives a test its own temporary data folder, quality
 * settings, World and log capture. A store reads the save file while it is being created, so a
 * test that needs a file writes it first. Operations change the store in memory,
 * SaveSystem::SaveProgress asks for a save, and the disk is read after waiting for the writer.
 * Expected states come from one helper and are compared as whole records, so a change in a member
 * that a test does not name shows up too.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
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
#include "shared/ProgressTexts.h"

namespace rc {
namespace {

// Flattens the list to its ids in list order and keeps repeats, so a comparison with a plain
// vector also catches a wrong order or a second entry.
std::vector<std::int32_t> owned(const SavedList<BoughtSkins>& skins) {
  std::vector<std::int32_t> ids;
  for (const BoughtSkins& skin : skins) ids.push_back(skin.id);
  return ids;
}

// Builds the record that the tests write as a save and expect back. The skins are added one by one
// without a check for repeats, so {1, 4, 4} gives three entries. Members not set here keep their
// defaults.
ProgressData saved(std::vector<std::int32_t> skins, std::int32_t activeSkinId, std::int32_t quality = 1) {
  ProgressData data;
  data.maxScore = 12;
  data.coins = 340;
  data.activeSkinId = activeSkinId;
  data.graphicQuality = quality;
  data.duplicatesInRow = 2;
  // True here while the snapshot of the cloud test says false, so taking the cloud value is a
  // visible change.
  data.muteMusic = true;
  for (std::int32_t id : skins) data.boughtSkins.add({id});
  return data;
}

// The members are destroyed in reverse order. The World, and the store in it, goes before the
// quality settings that the store points to and before the folder it saves in, so keep folder_ and
// quality_ declared ahead of world_.
class ProgressStore : public testing::Test {
 protected:
  // The store as a scene creates it: its scene data set before awake.
  ProgressHandler& createStore() {
    // Filled by the template's callback, which has to run inside instantiate: the pointer is
    // dereferenced right after that call returns.
    ProgressHandler* store = nullptr;
    world_.instantiate(Template{"ProgressHandler", [&](GameObject& root) {
                                  store = &root.addComponent<ProgressHandler>();
                                  store->quality = &quality_;
                                }});
    return *store;
  }

  // Call this before createStore, or the store will have started without the file. A failing
  // ASSERT_TRUE returns from this helper alone; the calling test is marked as failed but runs on.
  void writeSave(const ProgressData& data) {
    ASSERT_TRUE(SaveSystem::writeSaveFile(SaveSystem::savePath(), data));
  }
  // Waits for saves still under way before reading, since an earlier read could find the previous
  // file or none. The file has to exist and decode, because the result is unwrapped unchecked.
  ProgressData onDisk() const {
    SaveSystem::waitForSaves();
    return SaveSystem::readSaveFile(SaveSystem::savePath()).value();
  }

  test::TempDataFolder folder_;
  QualitySettings quality_;
  World world_;
  log::Capture log_;
};

// Each row gives a store one starting file and lists what it must hold after creation, with no
// frame run. The price follows the number of owned entries: 550 with one skin, whichever id it
// has, and 600 with two. An empty owned list becomes {1}, yet the saved active skin 3 stays.
TEST_F(ProgressStore, StartsFromTheSaveFileOrAsANewPlayer) {
  const struct {
    const char* name;
    // No value means no file at all, which is a first run without a warning. Unreadable bytes lead
    // to the same new player but cost one warning.
    std::optional<std::string> file;
    std::vector<std::int32_t> owned;
    std::int32_t activeSkinId;
    int price;
    float maxScore;
    int qualityLevel;
    // Parts of log lines that must each be found exactly once while the store starts.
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
      {"a skin owned twice is owned once",
       encodeProgress(saved({1, 4, 4}, 4)),
       {1, 4},
       4,
       600,
       12,
       1,
       {"MAX SCORE: 12", "aktivni skin:4"},
       1},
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
    // Clears what the row before left. Removing a file that is not there is no error, so the first
    // row passes here too.
    std::filesystem::remove(SaveSystem::savePath());
    if (c.file) {
      ASSERT_TRUE(writeFileAtomic(SaveSystem::savePath(), *c.file));
    }
    // No row expects level 0, so the level check below passes only if the store applied a level
    // itself.
    quality_.setLevel(0, true);
    log::Capture log;
    // Ends with the row and takes its store along. A store that was still live would remain the
    // instance, and the next row's check of inst() would fail.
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
    // The ids list is separate from boughtSkins: owning skins does not fill it, and none of the
    // saved records puts anything in it.
    EXPECT_TRUE(store->ids.empty());
    for (const std::string& line : c.lines) EXPECT_EQ(log.count(line), 1) << line;
    // The missing-file line belongs to the first run alone; the garbage row reports null data
    // without it.
    EXPECT_EQ(log.count("neexistuje"), c.file ? 0 : 1);
    EXPECT_EQ(log.warnings(), c.warnings);
  }
}

// Pins the JSON member names and their order. The parse uses ordered_json because the plain json
// type sorts its keys and would hide a changed order.
TEST_F(ProgressStore, NewPlayersJsonHasTheMembersInOrder) {
  ProgressHandler& store = createStore();
  const auto json = nlohmann::ordered_json::parse(ProgressData(store).MakeJson());
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"maxScore", "coins", "ids", "activeSkinId", "boughtSkins",
                                            "nextNoDuplicates", "duplicatesInRow", "longetivityIndex", "muteMusic",
                                            "muteSfx", "graphicQuality", "games_since_reward_ad_1",
                                            "games_since_reward_ad_2", "games_since_reward_ad_3"}));
  EXPECT_EQ(json["ids"], nlohmann::ordered_json::array());
  // Compares the dumped text, so the entry must be an object with the single member id, not a bare
  // number.
  EXPECT_EQ(json["boughtSkins"].dump(), R"([{"id":1}])");
}

// addID appends without looking for the id, unlike ownSkin, which leaves a list that has it
// unchanged. The repeat counts towards the price, 600 instead of 550, until a later load drops it.
TEST_F(ProgressStore, AddingAnOwnedIdAppendsASecondEntry) {
  ProgressHandler& store = createStore();
  store.addID(1);
  EXPECT_EQ(owned(store.boughtSkins), (std::vector<std::int32_t>{1, 1}));
  EXPECT_EQ(store.LootBoxPrice(), 600);
}

TEST_F(ProgressStore, SavesExactlyWhatItHolds) {
  writeSave(saved({1, 4}, 4));
  ProgressHandler& store = createStore();
  // The save holds 340 coins, so 560 more make the 900 expected below.
  store.addCoins(560);
  store.ownSkin(6);
  SaveSystem::SaveProgress(store);
  ProgressData expected = saved({1, 4, 6}, 4);
  expected.coins = 900;
  EXPECT_EQ(onDisk(), expected);
}

TEST_F(ProgressStore, ALaterStoreLeavesTheLiveOneUntouched) {
  // Loading this scene creates a store, so loading it twice makes a second store meet the first,
  // as when a player returns to the scene.
  world_.registerScene(1, "GAME", [this](World&) { createStore(); });
  world_.loadScene(1);
  ProgressHandler* live = ProgressHandler::inst();
  ASSERT_NE(live, nullptr);
  live->addCoins(77);  // not saved: the newcomer reads the file, the live store must keep 77
  live->addID(5);
  world_.loadScene(1);
  // Runs a frame so that the checks see the state after the newcomer had its turn, not just after
  // its creation.
  world_.advance(0.02);
  EXPECT_EQ(ProgressHandler::inst(), live);
  EXPECT_EQ(live->coins, 77);
  // Id 1 is the new player's skin and 5 was added above. The newcomer, which starts with {1}, must
  // not have replaced this list.
  EXPECT_EQ(owned(live->boughtSkins), (std::vector<std::int32_t>{1, 5}));
  EXPECT_EQ(world_.findObjectOfType<ProgressHandler>(), live);
  EXPECT_EQ(log_.count("data je null"), 2);  // the newcomer read the (missing) file for itself
}

// A snapshot has fourteen members. The three about skins, ids, activeSkinId and boughtSkins, stay
// local, and the other eleven are taken over.
TEST_F(ProgressStore, CloudFetchTakesTheElevenValuesKeepsTheSkinsAndSavesAtOnce) {
  writeSave(saved({1, 4}, 4));
  ProgressHandler& store = createStore();
  // The skin members differ from the local ones on purpose: ids has 9, the active skin is 7 and
  // the owned ones are 7 and 8. Taking over any of them would break the comparison below.
  store.CloudFetchData(
      R"({"maxScore":30.0,"coins":5000,"ids":[9],"activeSkinId":7,"boughtSkins":[{"id":7},{"id":8}],)"
      R"("nextNoDuplicates":1,"duplicatesInRow":6,"longetivityIndex":44,"muteMusic":false,"muteSfx":true,)"
      R"("graphicQuality":3,"games_since_reward_ad_1":1,"games_since_reward_ad_2":2,"games_since_reward_ad_3":3})");
  // The 4 is still the local active skin; the 3 is the graphic quality from the snapshot.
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
  // Neither SaveProgress nor a frame comes between the fetch and this read, so the fetch itself
  // must have asked for the save.
  EXPECT_EQ(onDisk(), expected);
  EXPECT_TRUE(log_.contains("fetch data"));
}

// A snapshot that is not whole and in range is not adopted: one warning, and the progress on this
// device stays as it is, on disk too, to be uploaded again later.
TEST_F(ProgressStore, CloudFetchOfASnapshotThatIsNotWholeAndInRangeKeepsTheLocalProgress) {
  writeSave(saved({1, 4}, 4));
  ProgressHandler& store = createStore();
  // Counts over all refused texts together, so a single change signal from any of them fails the
  // check at the end.
  int changes = 0;
  store.Changed.attach(nullptr, [&] { ++changes; });
  for (const test::ProgressText& c : test::progressTexts()) {
    // The shared list also has texts that are accepted, marked by an empty refusal; those would
    // change the store.
    if (c.refusal.empty()) continue;
    SCOPED_TRACE(c.what);
    log::Capture log;
    store.CloudFetchData(c.text);
    EXPECT_EQ(ProgressData(store), saved({1, 4}, 4));
    EXPECT_EQ(onDisk(), saved({1, 4}, 4));
    // Fatal on purpose: the next line reads the first log line, which need not exist if no warning
    // was logged.
    ASSERT_EQ(log.warnings(), 1);
    EXPECT_NE(log.lines()[0].text.find(c.refusal), std::string::npos) << log.lines()[0].text;
    EXPECT_FALSE(log.contains("fetch data"));
  }
  EXPECT_EQ(changes, 0);
}

TEST_F(ProgressStore, CloudOutcomesLogTheirLines) {
  ProgressHandler& store = createStore();
  store.CloudUploadedData();
  store.CloudUnauthorized();
  store.CloudServerError("http://localhost:8080/api/store/velnor");
  EXPECT_EQ(log_.count("uploaded data"), 1);
  EXPECT_EQ(log_.count("unauthorized"), 1);
  EXPECT_EQ(log_.count("server error - http://localhost:8080/api/store/velnor"), 1);
}

// The indicator must go away whatever the cloud answers, a refused snapshot included; otherwise
// the player would be left looking at it.
TEST_F(ProgressStore, TheStartUpCheckAndEveryCloudOutcomeHideTheLoadingIndicator) {
  GameObject& loading = world_.createObject("LoadingUI");
  // The controller that knows the indicator is set up before the store's first frame, since that
  // frame already has to hide it.
  world_.instantiate(Template{"GameUIController", [&](GameObject& root) {
                                root.addComponent<GameUIController>().LoadingUI = &loading;
                              }});
  ProgressHandler& store = createStore();
  world_.advance(0.02);  // the store's first frame: nobody is logged in, so nothing is uploaded
  EXPECT_FALSE(loading.activeSelf());
  // Three of the outcomes are fetches: two snapshots that lack members and are refused, and the
  // store's own JSON, which is whole.
  const std::function<void()> outcomes[] = {
      [&] { store.CloudUploadedData(); },
      [&] { store.CloudUnauthorized(); },
      [&] { store.CloudServerError("store"); },
      [&] { store.CloudFetchData("{}"); },
      [&] { store.CloudFetchData(R"({"maxScore":999})"); },
      [&] { store.CloudFetchData(ProgressData(store).MakeJson()); },
  };
  for (const auto& outcome : outcomes) {
    // Shown again each time, or the hiding done by the outcome before would pass for this one's.
    loading.setActive(true);
    outcome();
    EXPECT_FALSE(loading.activeSelf());
  }
}

// Every operation keeps its member in range, and raises Changed exactly when it changed something.
TEST_F(ProgressStore, TheOperationsSaturateRefuseWhatTheyCannotDoAndRaiseChangedOncePerChange) {
  using AdCounter = ProgressHandler::AdCounter;
  // The largest 32-bit signed value. Coins stop here: 2147483600 + 100 would be 2147483700, so the
  // balance becomes 2147483647 and counts as one change, while adding 1 to a full balance changes
  // nothing.
  constexpr std::int32_t kTop = 2147483647;
  const struct {
    const char* what;
    // Prepares the store before the listener is attached, so its changes are not counted. An empty
    // function means that a new player's store is used as it is.
    std::function<void(ProgressHandler&)> before;
    std::function<void(ProgressHandler&)> operation;
    // Widened to 64 bits so that integers, flags, list sizes and the float score share one column.
    // The best score at the top reads 2147483520, as a float cannot hold 2147483647 and this is
    // the nearest one below it. The reset row packs three counters into digits: 101 means that
    // only the middle one was cleared.
    std::function<std::int64_t(const ProgressHandler&)> value;
    std::int64_t expected;
    int changes;
  } cases[] = {
      {"coins earned", {}, [](auto& p) { p.addCoins(40); }, [](auto& p) { return p.coins; }, 40, 1},
      {"coins earned at the top", [](auto& p) { p.addCoins(2147483600); }, [](auto& p) { p.addCoins(100); },
       [](auto& p) { return p.coins; }, kTop, 1},
      {"nothing more at the top", [](auto& p) { p.addCoins(kTop); }, [](auto& p) { p.addCoins(1); },
       [](auto& p) { return p.coins; }, kTop, 0},
      {"negative earnings", [](auto& p) { p.addCoins(10); }, [](auto& p) { p.addCoins(-5); },
       [](auto& p) { return p.coins; }, 10, 0},
      {"a purchase paid", [](auto& p) { p.addCoins(600); }, [](auto& p) { EXPECT_TRUE(p.spendCoins(550)); },
       [](auto& p) { return p.coins; }, 50, 1},
      {"the whole balance spent", [](auto& p) { p.addCoins(550); }, [](auto& p) { EXPECT_TRUE(p.spendCoins(550)); },
       [](auto& p) { return p.coins; }, 0, 1},
      {"a purchase the balance cannot pay", [](auto& p) { p.addCoins(549); },
       [](auto& p) { EXPECT_FALSE(p.spendCoins(550)); }, [](auto& p) { return p.coins; }, 549, 0},
      {"a negative price", [](auto& p) { p.addCoins(5); }, [](auto& p) { EXPECT_FALSE(p.spendCoins(-5)); },
       [](auto& p) { return p.coins; }, 5, 0},
      {"a new best", {}, [](auto& p) { EXPECT_TRUE(p.setBest(7)); }, [](auto& p) { return p.maxScore; }, 7, 1},
      {"no new best", [](auto& p) { p.setBest(7); }, [](auto& p) { EXPECT_FALSE(p.setBest(7)); },
       [](auto& p) { return p.maxScore; }, 7, 0},
      {"the best at the top", {}, [](auto& p) { EXPECT_TRUE(p.setBest(kTop)); }, [](auto& p) { return p.maxScore; },
       2147483520, 1},
      {"a skin won", {}, [](auto& p) { p.ownSkin(4); }, [](auto& p) { return p.boughtSkins.size(); }, 2, 1},
      {"a skin owned already", {}, [](auto& p) { p.ownSkin(1); }, [](auto& p) { return p.boughtSkins.size(); }, 1, 0},
      {"activity at the top", [](auto& p) { p.longetivityIndex = kTop; }, [](auto& p) { p.countActivity(); },
       [](auto& p) { return p.longetivityIndex; }, kTop, 0},
      {"a level for the ads", {}, [](auto& p) { p.countLevelForAds(); },
       [](auto& p) { return p.games_since_reward_ad_1 + p.games_since_reward_ad_2 + p.games_since_reward_ad_3; }, 3, 1},
      {"the interstitial counter reset", [](auto& p) { p.countLevelForAds(); },
       [](auto& p) { p.resetAdCounter(AdCounter::Interstitial); },
       [](auto& p) { return p.games_since_reward_ad_1 * 100 + p.games_since_reward_ad_2 * 10 + p.games_since_reward_ad_3; },
       101, 1},
      {"a duplicate", {}, [](auto& p) { p.countDuplicate(); }, [](auto& p) { return p.duplicatesInRow; }, 1, 1},
      {"a guaranteed win earned", {}, [](auto& p) { p.addNoDuplicate(); }, [](auto& p) { return p.nextNoDuplicates; }, 1, 1},
      {"no guaranteed win to use", {}, [](auto& p) { p.useNoDuplicate(); }, [](auto& p) { return p.nextNoDuplicates; }, 0, 0},
      {"music muted", {}, [](auto& p) { p.setMuteMusic(true); }, [](auto& p) { return p.muteMusic; }, 1, 1},
      {"a quality level past the top", {}, [](auto& p) { p.setGraphicQuality(9); },
       [](auto& p) { return p.graphicQuality; }, 5, 1},
      {"the skin in use", {}, [](auto& p) { p.setActiveSkin(3); }, [](auto& p) { return p.activeSkinId; }, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    // Every row counts from a new player, with no coins and skin 1 owned. A file left in the
    // folder would shift the expected numbers.
    std::filesystem::remove(SaveSystem::savePath());
    ProgressHandler* store = nullptr;
    world.instantiate(Template{"ProgressHandler", [&](GameObject& root) { store = &root.addComponent<ProgressHandler>(); }});
    if (c.before) c.before(*store);
    int changes = 0;
    // Attached after the preparation and before the operation, so the count covers the operation
    // alone.
    store->Changed.attach(nullptr, [&] { ++changes; });
    c.operation(*store);
    EXPECT_EQ(c.value(*store), c.expected);
    EXPECT_EQ(changes, c.changes);
  }
}

// Writes that the test's storage holds up until it is told to go on, counting them.
class HeldWrites {
 public:
  // Installs a storage function that counts and decodes each write and then does the real one, so
  // the file still reaches the disk.
  HeldWrites() {
    SaveSystem::setStorage([this](const std::filesystem::path& path, std::string_view bytes) {
      // Held until the file is written. A waiter woken by the notification needs this mutex to go
      // on, so awaitWrites returns with the write finished, although the count goes up before it.
      std::lock_guard lock(mutex_);
      ++count_;
      last_ = decodeProgress(bytes).value();
      done_.notify_all();
      return writeFileAtomic(path, bytes);
    });
  }
  // Replaces the function that captured this object, which must not be called once the object is
  // gone.
  ~HeldWrites() { SaveSystem::setStorage({}); }

  /// Waits (generously) until `count` writes happened; the last one written.
  std::optional<ProgressData> awaitWrites(int count) {
    std::unique_lock lock(mutex_);
    // The condition is tested before sleeping and after each wake-up, so a write that came before
    // the call counts and a stray wake-up does not. Running out of time gives no value.
    if (!done_.wait_for(lock, std::chrono::seconds(30), [&] { return count_ >= count; })) return std::nullopt;
    return last_;
  }
  int count() {
    // Must come before the lock: the storage function takes the same mutex, so waiting for the
    // writer while holding it would block both.
    SaveSystem::waitForSaves();
    std::lock_guard lock(mutex_);
    return count_;
  }

 private:
  // Guards count_ and last_, which the storage function writes and the test reads.
  std::mutex mutex_;
  std::condition_variable done_;
  int count_ = 0;
  ProgressData last_;
};

TEST_F(ProgressStore, ABurstOfSavesInOneFrameIsOneWriteOfTheLastChangeByTheNextFrame) {
  ProgressHandler& store = createStore();
  world_.advance(0.02);
  // Installed after the first frame, so that the count starts with the burst.
  HeldWrites writes;
  for (int i = 0; i < 200; ++i) {
    store.addCoins(1);
    SaveSystem::SaveProgress(store);
  }
  world_.advance(0.02);  // the store's update hands the due save to the writer
  // Does not use waitForSaves, which would write a due save by itself and hide a frame that failed
  // to hand it over.
  const std::optional<ProgressData> written = writes.awaitWrites(1);
  ASSERT_TRUE(written) << "nothing was written after the frame";
  EXPECT_EQ(written->coins, 200);
  // count() first waits for outstanding saves, so a second write still on its way would be counted
  // as well.
  EXPECT_EQ(writes.count(), 1);
  EXPECT_EQ(onDisk().coins, 200);
}

TEST_F(ProgressStore, ASaveAskedForIsWrittenWhenTheStoreGoesOrTheGameCloses) {
  {
    World world;
    ProgressHandler* store = nullptr;
    world.instantiate(Template{"ProgressHandler", [&](GameObject& root) { store = &root.addComponent<ProgressHandler>(); }});
    store->addCoins(31);
    SaveSystem::SaveProgress(*store);
  }  // the World ends without another frame
  EXPECT_EQ(onDisk().coins, 31);
  // This store starts from the 31 coins just saved, so one more coin makes the 32 expected at the
  // end.
  ProgressHandler& store = createStore();
  store.addCoins(1);
  SaveSystem::SaveProgress(store);
  // No frame has run since the save was asked for, so this call itself has to get it written, as
  // it must when the game closes.
  EXPECT_TRUE(SaveSystem::waitForSaves());
  EXPECT_EQ(SaveSystem::readSaveFile(SaveSystem::savePath()).value().coins, 32);
}

}  // namespace
}  // namespace rc
