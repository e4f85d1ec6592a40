/*
 * Builds snapshot texts from one valid new-player snapshot: withMember() changes or adds a single
 * member of it, and progressTexts() pairs the results with their verdicts. Texts the serialiser
 * cannot write, such as cut-off JSON or a repeated key, are spelled out by hand. The last rows
 * come from kProgressMembers, one for each member left out. A member added to that table therefore
 * also has to go into newPlayerSnapshot() and the hand-written top-of-range text, or rows that
 * should pass are refused.
 */
#pragma once
// Progress texts and the verdict each must get: the game's JSON reader, the shared check and the
// cloud service (its real executable) are all run on this one table and must agree. An empty
// `refusal` means a whole snapshot in range; otherwise a part of the one-sentence error.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "shared/ProgressRules.h"

namespace rc::test {

struct ProgressText {
  std::string what;
  std::string text;
  // Searched for inside the error, so a row may stop early: "coins 2147483648 is out of range"
  // matches with or without the range after it.
  std::string refusal;
};

// The ordered type keeps the members as written here, where plain nlohmann::json would sort them
// by key; the test of the member order reads this snapshot's dump.
inline nlohmann::ordered_json newPlayerSnapshot() {
  return nlohmann::ordered_json::parse(
      R"({"maxScore":0.0,"coins":0,"ids":[],"activeSkinId":1,"boughtSkins":[{"id":1}],"nextNoDuplicates":0,)"
      R"("duplicatesInRow":0,"longetivityIndex":0,"muteMusic":false,"muteSfx":false,"graphicQuality":1,)"
      R"("games_since_reward_ad_1":0,"games_since_reward_ad_2":0,"games_since_reward_ad_3":0})");
}

// The new player's snapshot with `member` set to `value`, written by the JSON serialiser.
inline std::string withMember(const std::string& member, const nlohmann::ordered_json& value) {
  nlohmann::ordered_json json = newPlayerSnapshot();
  // A known member is overwritten in its place; an unknown one such as "cheat" is appended at the
  // end.
  json[member] = value;
  return json.dump();
}

inline std::vector<ProgressText> progressTexts() {
  using Json = nlohmann::ordered_json;
  // The top maxScore is 2147483520, since floats just below 2^31 are 128 apart; 2147483647 would
  // round up to 2^31 and is refused. A whole snapshot nests 3 deep (object, boughtSkins, entry),
  // so [[[1]]] under ids makes 4. The million brackets must be refused for their size, before
  // depth or syntax is reported. 40000 ones with their commas take about 80000 bytes, past the
  // 65536 of 64 KiB.
  std::vector<ProgressText> texts = {
      {"a new player", newPlayerSnapshot().dump(), ""},
      {"every member at the top of its range",
       R"({"maxScore":2147483520.0,"coins":2147483647,"ids":[0,2147483647],"activeSkinId":10,)"
       R"("boughtSkins":[{"id":0},{"id":10}],"nextNoDuplicates":2147483647,"duplicatesInRow":2147483647,)"
       R"("longetivityIndex":2147483647,"muteMusic":true,"muteSfx":true,"graphicQuality":5,)"
       R"("games_since_reward_ad_1":2147483647,"games_since_reward_ad_2":2147483647,"games_since_reward_ad_3":2147483647})",
       ""},
      {"a best level written as an integer", withMember("maxScore", 12), ""},
      {"not JSON", "{\"coins\":", "not valid JSON"},
      {"empty", "", "not valid JSON"},
      {"an array", "[1,2]", "not a JSON object"},
      {"an empty object", "{}", "it lacks the members maxScore, coins"},
      {"a best level alone", R"({"maxScore":999})", "it lacks the members coins"},
      {"negative coins", withMember("coins", -5), "coins -5 is out of range (0 to 2147483647)"},
      {"coins past the int", withMember("coins", 2147483648LL), "coins 2147483648 is out of range"},
      {"coins as a fraction", withMember("coins", 1.5), "coins must be an integer"},
      {"coins as text", withMember("coins", "5"), "coins must be an integer"},
      {"a negative best level", withMember("maxScore", -1), "maxScore -1 is out of range"},
      {"a fraction of a level", withMember("maxScore", 5.5), "maxScore must be a whole number"},
      {"a best level past the largest whole float below 2^31", withMember("maxScore", 2147483647),
       "maxScore 2147483647 is out of range (0 to 2147483647) as a float"},
      {"a huge best level", withMember("maxScore", 1e300), "maxScore 1e+300 is out of range"},
      {"a negative counter", withMember("games_since_reward_ad_2", -1), "games_since_reward_ad_2 -1 is out of range"},
      {"a quality level that does not exist", withMember("graphicQuality", 6), "graphicQuality 6 is out of range (0 to 5)"},
      {"a switch as a number", withMember("muteSfx", 1), "muteSfx must be true or false"},
      {"a negative id", withMember("ids", Json::array({-1})), "ids entry -1 is out of range"},
      {"ids as an object", withMember("ids", Json::object()), "ids must be an array of integers"},
      {"a skin the catalogue does not know", withMember("boughtSkins", Json::parse(R"([{"id":1},{"id":11}])")),
       "boughtSkins id 11 is out of range (0 to 10)"},
      {"a skin in use the catalogue does not know", withMember("activeSkinId", 99), "activeSkinId 99 is out of range"},
      {"a skin owned twice", withMember("boughtSkins", Json::parse(R"([{"id":1},{"id":4},{"id":4}])")),
       "boughtSkins holds the skin 4 twice"},
      {"an empty skin entry", withMember("boughtSkins", Json::parse("[{}]")), "boughtSkins entries must be objects with only an id"},
      {"a skin entry with more", withMember("boughtSkins", Json::parse(R"([{"id":1,"colour":2}])")),
       "boughtSkins entries must be objects with only an id"},
      {"a member twice", R"({"coins":1,"coins":2})", "the key \"coins\" appears twice"},
      {"an unknown member", withMember("cheat", true), "it has an unknown member \"cheat\""},
      {"nested deeper than a snapshot", withMember("ids", Json::parse("[[[1]]]")), "it nests deeper than 3 levels"},
      {"a million brackets", std::string(1000000, '['), "it is larger than 64 KiB"},
      {"larger than 64 KiB", withMember("ids", Json(std::vector<int>(40000, 1))), "it is larger than 64 KiB"},
  };
  // Each member missing on its own.
  for (const shared::ProgressMember& m : shared::kProgressMembers) {
    // A fresh snapshot each round, so that exactly one member is missing from each text.
    Json json = newPlayerSnapshot();
    json.erase(std::string(m.name));
    // The singular "member" matters: the error says "members" when several are missing, as in the
    // rows for {} and for maxScore alone.
    texts.push_back({"no " + std::string(m.name), json.dump(), "it lacks the member " + std::string(m.name)});
  }
  return texts;
}

}  // namespace rc::test
