#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "progress/ProgressData.h"
#include "shared/ProgressJson.h"

namespace rc {
namespace {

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
  EXPECT_EQ(capacities[0], 4);
  EXPECT_EQ(capacities[4], 8);
  EXPECT_EQ(capacities[8], 16);
  EXPECT_EQ(capacities[16], 32);
  EXPECT_EQ(capacities[32], 64);
  EXPECT_EQ(list.version(), 33);
  SavedList<int> restored = SavedList<int>::restore({1, 2}, 2, 9);
  restored.add(3);
  EXPECT_EQ(restored.capacity(), 4);
  EXPECT_EQ(restored.version(), 10);
}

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
  data.maxScore = 0.1f;
  data.coins = -2147483647 - 1;
  data.ids.add(7);
  data.boughtSkins.add({4});
  data.nextNoDuplicates = 2;
  data.duplicatesInRow = 3;
  data.longetivityIndex = 2147483647;
  data.muteMusic = true;
  data.games_since_reward_ad_3 = 5;
  const std::string json = data.MakeJson();
  EXPECT_NE(json.find(R"("maxScore":0.1,)"), std::string::npos) << json;
  const Result<ProgressData> back = ProgressData::fromJson(json);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(back.value(), data);
}

TEST(ProgressDataJson, RefusesARecordThatLacksMembersNamingThemAll) {
  std::string json = newPlayer().MakeJson();
  for (const char* key : {R"("coins":0,)", R"(,"games_since_reward_ad_3":0)"}) json.erase(json.find(key), std::strlen(key));
  const Result<ProgressData> data = ProgressData::fromJson(json);
  ASSERT_FALSE(data);
  EXPECT_EQ(data.error(), "it lacks the members coins, games_since_reward_ad_3");
  // A snapshot needs only the members it replaces.
  json.erase(json.find(R"("ids":[],)"), 9);
  EXPECT_EQ(ProgressData::fromJson(json, ProgressData::Members::Snapshot).error(),
            "it lacks the members coins, games_since_reward_ad_3");
}

TEST(ProgressDataLimits, ClampsCountersQualityAndScoreAndSaysWhatItChanged) {
  ProgressData data = newPlayer();
  data.maxScore = -std::numeric_limits<float>::infinity();
  data.coins = -1;
  data.graphicQuality = 6;
  data.activeSkinId = -3;  // any id: the skins decide what an unknown id means
  data.games_since_reward_ad_2 = 2147483647;
  EXPECT_EQ(data.clampToLimits(), (std::vector<std::string>{"maxScore -inf is not a finite number of at least 0, so 0 is taken",
                                                            "coins -1 is below 0, so 0 is taken",
                                                            "graphicQuality 6 is above 5, so 5 is taken"}));
  EXPECT_EQ(data.maxScore, 0);
  EXPECT_EQ(data.coins, 0);
  EXPECT_EQ(data.graphicQuality, 5);
  EXPECT_EQ(data.activeSkinId, -3);
  EXPECT_TRUE(data.clampToLimits().empty());
}

TEST(ProgressDataLimits, SumsHoldAtTheLimitsOfTheInt) {
  const struct {
    std::int32_t value, amount, sum;
  } cases[] = {{2147483600, 100, 2147483647}, {5, -10, -5}, {-2147483647, -100, -2147483647 - 1}, {2147483647, 0, 2147483647}};
  for (const auto& c : cases) {
    std::int32_t value = c.value;
    addSaturated(value, c.amount);
    EXPECT_EQ(value, c.sum) << c.value << " + " << c.amount;
  }
}

TEST(ProgressDataJson, RejectsMalformedTextWrongTypesAndValuesOutOfRange) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {"", "not valid JSON"},
      {R"({"coins":1)", "not valid JSON"},
      {"[1,2]", "not a JSON object"},
      {R"({"coins":"5"})", "coins must be an integer"},
      {R"({"coins":1.5})", "coins must be an integer"},
      {R"({"coins":2147483648})", "coins 2147483648 is out of the range of a 32-bit integer"},
      {R"({"graphicQuality":-2147483649})", "graphicQuality -2147483649 is out of the range"},
      {R"({"coins":18446744073709551615})", "out of the range of a 32-bit integer"},
      {R"({"maxScore":1e39})", "maxScore is out of the range of a float"},
      {R"({"maxScore":true})", "maxScore must be a number"},
      {R"({"muteSfx":1})", "muteSfx must be true or false"},
      {R"({"ids":{}})", "ids must be an array of integers"},
      {R"({"ids":[1,"x"]})", "ids entry must be an integer"},
      {R"({"boughtSkins":[3]})", "boughtSkins entry must be an object"},
      {R"({"boughtSkins":[{"id":4294967296}]})", "boughtSkins id 4294967296 is out of the range"},
      {R"({"boughtSkins":[{"id":1,"colour":2}]})", "boughtSkins entry must be an object with only an id"},
      {R"({"coins":1,"coins":2})", "the key \"coins\" appears twice"},
      {R"({"boughtSkins":[{"id":1},{"id":2,"id":3}]})", "the key \"id\" appears twice"},
      {R"({"ids":[[[[[[[[[[1]]]]]]]]]]})", "it is nested deeper than 8 levels"},
      {R"({"coin":5})", "it has an unknown member \"coin\""},
  };
  for (const auto& bad : cases) {
    const Result<ProgressData> data = ProgressData::fromJson(bad.json);
    ASSERT_FALSE(data) << bad.json;
    EXPECT_NE(data.error().find(bad.error), std::string::npos) << bad.json << ": " << data.error();
  }
}

// The cloud service checks snapshots with its own table of the members: the game's record and that
// table must name the same members in the same order, and whatever the game writes must pass it.
TEST(ProgressDataJson, WhatTheGameSendsIsWhatTheCloudServiceAccepts) {
  std::vector<std::string_view> ours;
  ProgressData none;
  ProgressData::visit([&](const ProgressMember& m, const auto&) { ours.push_back(m.name); }, none);
  std::vector<std::string_view> service;
  for (const shared::ProgressKey& key : shared::progressKeys()) service.push_back(key.name);
  EXPECT_EQ(ours, service);

  ProgressData extremes = newPlayer();
  extremes.maxScore = std::numeric_limits<float>::max();
  extremes.coins = std::numeric_limits<std::int32_t>::max();
  extremes.ids.add(std::numeric_limits<std::int32_t>::min());
  extremes.boughtSkins.add({std::numeric_limits<std::int32_t>::max()});
  extremes.muteSfx = true;
  ProgressData tiny = newPlayer();
  tiny.maxScore = std::numeric_limits<float>::denorm_min();
  for (const ProgressData& data : {newPlayer(), extremes, tiny}) {
    const std::string json = data.MakeJson();
    const shared::ProgressCheck check = shared::checkProgressJson(json);
    ASSERT_TRUE(check.ok()) << json << ": " << check.error;
    EXPECT_EQ(check.standing.maxScore, static_cast<double>(data.maxScore)) << json;
    EXPECT_EQ(check.standing.coins, data.coins) << json;
    EXPECT_EQ(check.standing.ownedSkins, static_cast<std::int64_t>(data.boughtSkins.size())) << json;
  }
}

}  // namespace
}  // namespace rc
