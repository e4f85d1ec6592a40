#include "progress/ProgressData.h"

#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace rc {
namespace {

using Json = nlohmann::ordered_json;

// The double whose shortest text is the shortest text of `value`, so that 0.1f is written as 0.1
// rather than 0.10000000149011612; the exact double when that would not read back to `value`.
double jsonNumber(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof(text), value);
  double shortest = 0;
  std::from_chars(text, written.ptr, shortest);
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// Reads members from one JSON object, remembering the first fault.
class JsonFields {
 public:
  explicit JsonFields(const Json& object) : object_(object) {}

  void int32(const char* key, std::int32_t& out) {
    if (const Json* value = find(key)) readInt32(*value, key, out);
  }

  void boolean(const char* key, bool& out) {
    const Json* value = find(key);
    if (!value) return;
    if (!value->is_boolean()) return fail(fmt::format("{} must be true or false", key));
    out = value->get<bool>();
  }

  void single(const char* key, float& out) {
    const Json* value = find(key);
    if (!value) return;
    if (!value->is_number()) return fail(fmt::format("{} must be a number", key));
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
      return fail(fmt::format("{} is out of the range of a float", key));
    }
    out = static_cast<float>(number);
  }

  void ids(SavedList<std::int32_t>& out) {
    const Json* value = find("ids");
    if (!value) return;
    if (!value->is_array()) return fail("ids must be an array of integers");
    for (const Json& item : *value) {
      std::int32_t id = 0;
      readInt32(item, "ids entry", id);
      out.add(id);
    }
  }

  void boughtSkins(SavedList<BoughtSkins>& out) {
    const Json* value = find("boughtSkins");
    if (!value) return;
    if (!value->is_array()) return fail("boughtSkins must be an array of objects");
    for (const Json& item : *value) {
      if (!item.is_object()) return fail("boughtSkins entry must be an object with an id");
      BoughtSkins skin;
      if (const auto id = item.find("id"); id != item.end()) readInt32(*id, "boughtSkins id", skin.id);
      out.add(skin);
    }
  }

  const std::string& error() const { return error_; }

 private:
  const Json* find(const char* key) const {
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
  }

  void readInt32(const Json& value, std::string_view what, std::int32_t& out) {
    if (!value.is_number_integer()) return fail(fmt::format("{} must be an integer", what));
    const bool fits = value.is_number_unsigned()
                          ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                          : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) return fail(fmt::format("{} {} is out of the range of a 32-bit integer", what, value.dump()));
    out = static_cast<std::int32_t>(value.get<std::int64_t>());
  }

  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  const Json& object_;
  std::string error_;
};

}  // namespace

const std::array<std::string_view, 14>& ProgressData::memberNames() {
  static const std::array<std::string_view, 14> names = {"maxScore",
                                                         "coins",
                                                         "ids",
                                                         "activeSkinId",
                                                         "boughtSkins",
                                                         "nextNoDuplicates",
                                                         "duplicatesInRow",
                                                         "longetivityIndex",
                                                         "muteMusic",
                                                         "muteSfx",
                                                         "graphicQuality",
                                                         "games_since_reward_ad_1",
                                                         "games_since_reward_ad_2",
                                                         "games_since_reward_ad_3"};
  return names;
}

std::string ProgressData::MakeJson() const {
  Json skins = Json::array();
  for (const BoughtSkins& skin : boughtSkins) skins.push_back(Json{{"id", skin.id}});
  Json idList = Json::array();
  for (std::int32_t id : ids) idList.push_back(id);
  const Json json = {{"maxScore", jsonNumber(maxScore)},
                     {"coins", coins},
                     {"ids", std::move(idList)},
                     {"activeSkinId", activeSkinId},
                     {"boughtSkins", std::move(skins)},
                     {"nextNoDuplicates", nextNoDuplicates},
                     {"duplicatesInRow", duplicatesInRow},
                     {"longetivityIndex", longetivityIndex},
                     {"muteMusic", muteMusic},
                     {"muteSfx", muteSfx},
                     {"graphicQuality", graphicQuality},
                     {"games_since_reward_ad_1", games_since_reward_ad_1},
                     {"games_since_reward_ad_2", games_since_reward_ad_2},
                     {"games_since_reward_ad_3", games_since_reward_ad_3}};
  return json.dump();
}

serial::Result<ProgressData> ProgressData::fromJson(std::string_view text) {
  Json json;
  try {
    json = Json::parse(text);
  } catch (const Json::exception& error) {
    return serial::Result<ProgressData>::failure(fmt::format("not valid JSON ({})", error.what()));
  }
  if (!json.is_object()) return serial::Result<ProgressData>::failure("not a JSON object");
  ProgressData data;
  JsonFields fields(json);
  fields.single("maxScore", data.maxScore);
  fields.int32("coins", data.coins);
  fields.ids(data.ids);
  fields.int32("activeSkinId", data.activeSkinId);
  fields.boughtSkins(data.boughtSkins);
  fields.int32("nextNoDuplicates", data.nextNoDuplicates);
  fields.int32("duplicatesInRow", data.duplicatesInRow);
  fields.int32("longetivityIndex", data.longetivityIndex);
  fields.boolean("muteMusic", data.muteMusic);
  fields.boolean("muteSfx", data.muteSfx);
  fields.int32("graphicQuality", data.graphicQuality);
  fields.int32("games_since_reward_ad_1", data.games_since_reward_ad_1);
  fields.int32("games_since_reward_ad_2", data.games_since_reward_ad_2);
  fields.int32("games_since_reward_ad_3", data.games_since_reward_ad_3);
  if (!fields.error().empty()) return serial::Result<ProgressData>::failure(fields.error());
  return data;
}

}  // namespace rc
