// The progress JSON rules the game and the cloud service share.

#include "shared/ProgressJson.h"

#include <gtest/gtest.h>

#include <limits>

#include "shared/JsonDepth.h"

namespace rc::shared {
namespace {

// Feeds raw JSON text to checkProgressJson, which gives back either an error that mentions the
// offending key or rule, or a standing made of best score, owned skins and coins. Working on text
// lets the cases sit exactly on a numeric limit. The bracket counter for nesting depth is tested
// on its own at the end.
constexpr const char* kNewPlayer =
    R"({"maxScore":0,"coins":0,"ids":[],"activeSkinId":1,"boughtSkins":[{"id":1}],"nextNoDuplicates":0,)"
    R"("duplicatesInRow":0,"longetivityIndex":0,"muteMusic":false,"muteSfx":false,"graphicQuality":1,)"
    R"("games_since_reward_ad_1":0,"games_since_reward_ad_2":0,"games_since_reward_ad_3":0})";

TEST(ProgressJson, TheKeysAreTheFourteenMembersInTheGamesOrder) {
  std::vector<std::string_view> names;
  for (const ProgressKey& key : progressKeys()) names.push_back(key.name);
  // Names and order are both compared. The spelling "longetivityIndex" is part of the format:
  // under a corrected name, existing snapshots would be refused for an unknown key.
  EXPECT_EQ(names, (std::vector<std::string_view>{"maxScore", "coins", "ids", "activeSkinId", "boughtSkins",
                                                   "nextNoDuplicates", "duplicatesInRow", "longetivityIndex",
                                                   "muteMusic", "muteSfx", "graphicQuality", "games_since_reward_ad_1",
                                                   "games_since_reward_ad_2", "games_since_reward_ad_3"}));
}

TEST(ProgressJson, ANewPlayersSnapshotIsValidAndStandsAtZeroWithOneSkin) {
  const ProgressCheck check = checkProgressJson(kNewPlayer);
  ASSERT_TRUE(check.ok()) << check.error;
  EXPECT_EQ(check.standing.maxScore, 0);
  EXPECT_EQ(check.standing.ownedSkins, 1);
  EXPECT_EQ(check.standing.coins, 0);
}

TEST(ProgressJson, TheStandingCountsDuplicateSkinsAndReadsTheScoreAsAFloat) {
  const ProgressCheck check = checkProgressJson(R"({"maxScore":0.1,"coins":-5,"boughtSkins":[{"id":1},{"id":4},{"id":4}]})");
  ASSERT_TRUE(check.ok()) << check.error;
  // 0.1 has no exact binary form, so 0.1f widened to double differs from the double 0.1. The check
  // fails if the score skips the step through float.
  EXPECT_EQ(check.standing.maxScore, static_cast<double>(0.1f));
  EXPECT_EQ(check.standing.ownedSkins, 3);
  EXPECT_EQ(check.standing.coins, -5);
}

TEST(ProgressJson, MissingKeysStandForZeroFalseAndEmpty) {
  const ProgressCheck check = checkProgressJson("{}");
  ASSERT_TRUE(check.ok());
  // Zero skins, not the one a new player owns: a missing list counts as empty and no starter skin
  // is added.
  EXPECT_EQ(check.standing.ownedSkins, 0);
}

TEST(ProgressJson, RefusesEveryValueOfTheWrongKindOrRange) {
  // Each row breaks one rule, and errorMentions is only a part of the expected message. The coin
  // rows lie one past either end of a 32-bit int, 2147483647 and -2147483648.
  const struct {
    const char* text;
    const char* errorMentions;
  } cases[] = {
      {"", "not valid JSON"},
      {"{", "not valid JSON"},
      {"[]", "JSON object"},
      {"12", "JSON object"},
      {R"({"coins":1.5})", "coins"},
      {R"({"coins":"1"})", "coins"},
      {R"({"coins":2147483648})", "coins"},
      {R"({"coins":-2147483649})", "coins"},
      {R"({"maxScore":"3"})", "maxScore"},
      {R"({"maxScore":1e39})", "maxScore"},
      {R"({"maxScore":3.4028236e+38})", "maxScore"},  // past half-way to 2^128: rounds to infinity
      {R"({"muteSfx":0})", "muteSfx"},
      {R"({"ids":{}})", "ids"},
      {R"({"ids":[1,"2"]})", "ids"},
      {R"({"boughtSkins":[2]})", "boughtSkins"},
      {R"({"boughtSkins":[{"id":"2"}]})", "boughtSkins"},
      {R"({"boughtSkins":[{"id":2,"name":"x"}]})", "boughtSkins"},
      {R"({"boughtSkins":[[]]})", "boughtSkins"},
      {R"({"ids":[[[[1]]]]})", "nests deeper"},
      {R"({"cheat":true})", "unknown key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ProgressCheck check = checkProgressJson(c.text);
    EXPECT_FALSE(check.ok());
    EXPECT_NE(check.error.find(c.errorMentions), std::string::npos) << check.error;
  }
}

TEST(ProgressJson, AScoreIsInRangeWhenItRoundsToAFiniteFloat) {
  // The game writes the largest float as 3.4028235e+38, a little above it as a double.
  constexpr float largest = std::numeric_limits<float>::max();
  // The largest float is about 3.40282347e38 and the half-way point to 2^128 about 3.40282357e38,
  // so 3.40282356e38 still rounds down to it. At the small end, 1e-46 is under half the smallest
  // float, about 1.4e-45, and becomes 0.
  const struct {
    const char* text;
    float score;
  } cases[] = {
      {R"({"maxScore":3.4028235e+38})", largest},
      {R"({"maxScore":-3.4028235e+38})", -largest},
      {R"({"maxScore":3.40282356e+38})", largest},  // just short of half-way to 2^128
      {R"({"maxScore":1e-46})", 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ProgressCheck check = checkProgressJson(c.text);
    ASSERT_TRUE(check.ok()) << check.error;
    EXPECT_EQ(check.standing.maxScore, static_cast<double>(c.score));
  }
}

TEST(JsonDepth, CountsBracketsOutsideStringsOnly) {
  EXPECT_EQ(jsonNestingDepth("1"), 0u);
  EXPECT_EQ(jsonNestingDepth(R"({"a":[{"b":[]}]})"), 4u);
  // The escaped quote does not end the string; if it did, the three brackets after it would count.
  EXPECT_EQ(jsonNestingDepth(R"({"a":"[[[[\"[[["})"), 1u);
  // The second argument caps the count, so the answer is 10 despite 100000 open brackets.
  EXPECT_EQ(jsonNestingDepth(std::string(100000, '['), 10), 10u);
  // Closing brackets without a partner must not take the depth below zero, or the one opened after
  // them would not give 1.
  EXPECT_EQ(jsonNestingDepth("]]]{"), 1u);
}

}  // namespace
}  // namespace rc::shared
