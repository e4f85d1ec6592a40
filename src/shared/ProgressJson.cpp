/*
 * Checks a progress text in stages, cheapest first: nesting depth, JSON syntax, the outer object,
 * then each key and its value against the table. The first failure writes its message and ends the
 * check. The standing is filled only after every value has passed, so a refused text leaves it at
 * zeros and the typed reads at the end cannot meet a wrong kind.
 */
#include "shared/ProgressJson.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "shared/JsonDepth.h"

namespace rc::shared {
namespace {

using Json = nlohmann::json;

bool isInt32(const Json& value) {
  // The parser stores non-negative integers as unsigned. They are compared as such because a huge
  // one read as signed could turn negative and slip through; 3000000000 is refused here.
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  }
  // A number written with a fraction or exponent is stored as floating point, so 5.0 is refused
  // although its value is whole.
  if (!value.is_number_integer()) return false;
  const std::int64_t number = value.get<std::int64_t>();
  return number >= std::numeric_limits<std::int32_t>::min() &&
         number <= std::numeric_limits<std::int32_t>::max();
}

// Below this magnitude a double rounds to a finite float. The text of the largest float,
// 3.4028235e+38, is a little above that float as a double and still reads back as it.
constexpr double kRoundsToFiniteFloat = 0x1.ffffffp+127;

bool isSingle(const Json& value) {
  // Integers are numbers too, so a score written as 12 passes just like 12.5.
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && std::fabs(number) < kRoundsToFiniteFloat;
}

// The float a valid Single reads back as (those just above the largest float round down to it).
float toSingle(double number) {
  // Clamping comes before the cast because converting a double beyond the largest float is
  // undefined in C++.
  const double largest = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(number, -largest, largest));
}

// The error for one value, or an empty text when it fits its kind.
std::string checkValue(std::string_view key, ProgressValue kind, const Json& value) {
  const std::string name(key);
  switch (kind) {
    case ProgressValue::Single:
      return isSingle(value) ? "" : name + " must be a number within the range of a float";
    case ProgressValue::Int32:
      return isInt32(value) ? "" : name + " must be an integer within the range of a 32-bit integer";
    case ProgressValue::Boolean:
      return value.is_boolean() ? "" : name + " must be true or false";
    case ProgressValue::Int32List:
      if (!value.is_array()) return name + " must be an array of integers";
      for (const Json& item : value) {
        if (!isInt32(item)) return name + " must hold only 32-bit integers";
      }
      return "";
    case ProgressValue::SkinList:
      if (!value.is_array()) return name + " must be an array of skins";
      for (const Json& item : value) {
        if (!item.is_object()) return name + " must hold only objects with an id";
        // An empty object passes, as there is no member to reject.
        for (const auto& [member, id] : item.items()) {
          if (member != "id") return name + " entries may hold only the key id";
          if (!isInt32(id)) return name + " ids must be 32-bit integers";
        }
      }
      return "";
  }
  // Reached only by an enum value outside the cases above; a kind added without a case is refused
  // rather than accepted.
  return name + " has no known kind";
}

const ProgressKey* findKey(std::string_view name) {
  for (const ProgressKey& key : progressKeys()) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

}  // namespace

const std::array<ProgressKey, 14>& progressKeys() {
  // Built once and kept for the whole run, so the pointers findKey returns into it stay valid.
  static const std::array<ProgressKey, 14> keys = {{
      {"maxScore", ProgressValue::Single},
      {"coins", ProgressValue::Int32},
      {"ids", ProgressValue::Int32List},
      {"activeSkinId", ProgressValue::Int32},
      {"boughtSkins", ProgressValue::SkinList},
      {"nextNoDuplicates", ProgressValue::Int32},
      {"duplicatesInRow", ProgressValue::Int32},
      {"longetivityIndex", ProgressValue::Int32},
      {"muteMusic", ProgressValue::Boolean},
      {"muteSfx", ProgressValue::Boolean},
      {"graphicQuality", ProgressValue::Int32},
      {"games_since_reward_ad_1", ProgressValue::Int32},
      {"games_since_reward_ad_2", ProgressValue::Int32},
      {"games_since_reward_ad_3", ProgressValue::Int32},
  }};
  return keys;
}

ProgressCheck checkProgressJson(std::string_view text) {
  ProgressCheck check;
  // With a limit of 3 the scan may stop at 4: the fourth open level is enough to refuse the text,
  // and the rest is not read.
  if (jsonNestingDepth(text, kProgressJsonDepth + 1) > kProgressJsonDepth) {
    check.error = "the progress nests deeper than a progress snapshot does";
    return check;
  }
  // With exceptions off, a syntax error gives a discarded value, which the next test catches.
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    check.error = "the progress is not valid JSON";
    return check;
  }
  if (!json.is_object()) {
    check.error = "the progress must be a JSON object";
    return check;
  }
  // Only keys that are present are checked. A missing key is no error and leaves its part of the
  // standing at zero.
  for (const auto& [name, value] : json.items()) {
    const ProgressKey* key = findKey(name);
    if (!key) {
      check.error = "the progress holds an unknown key";
      return check;
    }
    check.error = checkValue(key->name, key->kind, value);
    if (!check.ok()) return check;
  }
  if (const auto score = json.find("maxScore"); score != json.end()) {
    // The game keeps the best level as a float; compare what it would read back.
    check.standing.maxScore = toSingle(score->get<double>());
  }
  if (const auto skins = json.find("boughtSkins"); skins != json.end()) {
    check.standing.ownedSkins = static_cast<std::int64_t>(skins->size());
  }
  if (const auto coins = json.find("coins"); coins != json.end()) check.standing.coins = coins->get<std::int64_t>();
  return check;
}

}  // namespace rc::shared
