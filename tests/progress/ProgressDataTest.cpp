/*
 * Checks the player's progress record: how its lists grow, the exact JSON it writes, reading that
 * back, and bringing values into range. Most tests start from newPlayer(), change some members and
 * follow the record through MakeJson, then through ProgressData::fromJson or the shared
 * checkProgressJson. The two readers must agree on a text, and a record that went through
 * clampToLimits must pass the shared check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "progress/ProgressData.h"
#include "shared/ProgressJson.h"
#include "shared/ProgressTexts.h"

namespace rc {
namespace {

// The starting record: skin 1 is both active and owned, so the two members agree. Members not set
// here keep their defaults.
ProgressData newPlayer() {
  ProgressData data;
  data.activeSkinId = 1;
  data.graphicQuality = 1;
  data.boughtSkins.add({1});
  return data;
}

TEST(SavedList, GrowsItsCapacityLikeTheDotNetListAndCountsEveryAdd) {
  SavedList<int> list;
  std::vector<std::int32_t> capacities;
  for (int i = 0; i < 33; ++i) {
    list.add(i);
    capacities.push_back(list.capacity());
  }
  // capacities[i] is the capacity after i + 1 adds. It starts at 4 and doubles when an add finds
  // the list full, so the 5th, 9th, 17th and 33rd adds raise it.
  EXPECT_EQ(capacities[0], 4);
  EXPECT_EQ(capacities[4], 8);
  EXPECT_EQ(capacities[8], 16);
  EXPECT_EQ(capacities[16], 32);
  EXPECT_EQ(capacities[32], 64);
  EXPECT_EQ(list.version(), 33);
  // Restores two items with capacity 2 and version 9. The items themselves do not count as adds,
  // so one more add on the full list gives capacity 4 and version 10.
  SavedList<int> restored = SavedList<int>::restore({1, 2}, 2, 9);
  restored.add(3);
  EXPECT_EQ(restored.capacity(), 4);
  EXPECT_EQ(restored.version(), 10);
}

// Compares the whole text, so a renamed, moved or added key fails here. A whole maxScore still has
// its ".0".
TEST(ProgressDataJson, WritesCompactTextWithTheKeysInMemberOrder) {
  EXPECT_EQ(
      newPlayer().MakeJson(),
      R"({"maxScore":0.0,"coins":0,"ids":[],"activeSkinId":1,"boughtSkins":[{"id":1}],)"
      R"("nextNoDuplicates":0,"duplicatesInRow":0,"longetivityIndex":0,"muteMusic":false,"muteSfx":false,)"
      R"("graphicQuality":1,"games_since_reward_ad_1":0,"games_since_reward_ad_2":0,)"
      R"("games_since_reward_ad_3":0})");
}

TEST(ProgressDataJson, ReadsBackEveryMemberExactly) {
  ProgressData data = newPlayer();
  // The largest float below 2^31. Floats of this size are 128 apart, so the shorter 2147483500 in
  // the text still rounds to it.
  data.maxScore = 2147483520.0f;
  data.coins = 2147483647;
  data.ids.add(7);
  data.boughtSkins.add({4});
  data.nextNoDuplicates = 2;
  data.duplicatesInRow = 3;
  data.longetivityIndex = 2147483647;
  data.muteMusic = true;
  data.games_since_reward_ad_3 = 5;
  const std::string json = data.MakeJson();
  // The shortest text that reads back as the float 2147483520.
  EXPECT_NE(json.find(R"("maxScore":2147483500.0,)"), std::string::npos) << json;
  const Result<ProgressData> back = ProgressData::fromJson(json);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back.value(), data);
}

// The game reads the same texts the service checks, with the same verdict and the same words.
TEST(ProgressDataJson, TheGamesReaderAgreesWithTheSharedCheckOnEveryText) {
  // Both readers must give the same verdict and, for a rejected text, the same message. An
  // accepted text is also written and read once more to show that nothing is lost.
  for (const test::ProgressText& c : test::progressTexts()) {
    SCOPED_TRACE(c.what);
    const Result<ProgressData> data = ProgressData::fromJson(c.text);
    const shared::ProgressCheck check = shared::checkProgressJson(c.text);
    ASSERT_EQ(static_cast<bool>(data), check.ok()) << check.error;
    if (!data) {
      EXPECT_EQ(data.error(), check.error);
    } else {
      EXPECT_EQ(ProgressData::fromJson(data.value().MakeJson()).value(), data.value());
    }
  }
}

TEST(ProgressDataLimits, BringsEveryMemberIntoItsRangeAndSaysWhatItChanged) {
  ProgressData data = newPlayer();
  data.maxScore = 5.5f;
  data.coins = -1;
  data.graphicQuality = 6;
  data.activeSkinId = 99;
  data.ids.add(-1);
  data.ids.add(3);
  data.boughtSkins.add({4});
  data.boughtSkins.add({4});
  data.boughtSkins.add({11});
  data.games_since_reward_ad_2 = 2147483647;
  // The messages follow the record's member order, not the order of the changes above.
  // games_since_reward_ad_2 is at the top of its range and so causes none.
  EXPECT_EQ(data.clampToLimits(),
            (std::vector<std::string>{"maxScore 5.5 is not a whole number from 0 to 2147483647, so 5 is taken",
                                      "coins -1 is below 0, so 0 is taken", "ids entry -1 is not from 0 to 2147483647, so it is dropped",
                                      "activeSkinId 99 is no skin of the game, so 1 is taken", "boughtSkins entry 4 is there twice, so it is dropped",
                                      "boughtSkins entry 11 is not from 0 to 10, so it is dropped",
                                      "graphicQuality 6 is above 5, so 5 is taken"}));
  EXPECT_EQ(data.maxScore, 5);
  EXPECT_EQ(data.coins, 0);
  EXPECT_EQ(data.graphicQuality, 5);
  EXPECT_EQ(data.activeSkinId, 1);
  ASSERT_EQ(data.ids.size(), 1u);
  EXPECT_EQ(data.ids[0], 3);
  // Of the entries 1, 4, 4 and 11, the first 4 stays and the repeat and the unknown 11 go.
  ASSERT_EQ(data.boughtSkins.size(), 2u);
  EXPECT_EQ(data.boughtSkins[1].id, 4);
  EXPECT_EQ(data.boughtSkins.capacity(), 4);  // as the file recorded it
  // A second pass finds nothing left to change.
  EXPECT_TRUE(data.clampToLimits().empty());
}

// Whatever the save file held, the game holds a record the service accepts once it is read.
TEST(ProgressDataLimits, ARecordBroughtIntoRangeIsOneTheServiceAccepts) {
  // Values at which converting a float to a 32-bit integer goes wrong. 2^31 is there because
  // 2147483647 has no exact float and rounds up to it, so a limit compared as floats would let it
  // pass. The lowest coins value is written as a subtraction because 2147483648 does not fit an
  // int.
  const struct {
    const char* what;
    float maxScore;
    std::int32_t coins;
  } cases[] = {
      {"no number", std::numeric_limits<float>::quiet_NaN(), 0},
      {"minus infinity", -std::numeric_limits<float>::infinity(), -2147483647 - 1},
      {"infinity", std::numeric_limits<float>::infinity(), 2147483647},
      {"the largest float", std::numeric_limits<float>::max(), 0},
      {"2^31", 2147483648.0f, 0},
      {"a tiny fraction", std::numeric_limits<float>::denorm_min(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgressData data = newPlayer();
    data.maxScore = c.maxScore;
    data.coins = c.coins;
    data.clampToLimits();
    // Which value was chosen does not matter here, just that the shared check accepts the record
    // as written.
    const shared::ProgressCheck check = shared::checkProgressJson(data.MakeJson());
    EXPECT_TRUE(check.ok()) << data.MakeJson() << ": " << check.error;
  }
}

}  // namespace
}  // namespace rc
