/*
 * Decides whether a text is one whole progress snapshot and hands back either the parsed object or
 * one sentence of refusal. checkProgressJson runs the cheap tests first, size and then nesting,
 * and only then parses, compares the keys with kProgressMembers and checks the values row by row.
 * Errors travel as strings, empty meaning fine, and the first one ends the checks of members and
 * values. A refused text leaves no parsed object behind.
 */
#include "shared/ProgressJson.h"

#include <cmath>
#include <set>
#include <vector>

#include "shared/JsonDepth.h"

namespace rc::shared {
namespace {

using Json = nlohmann::ordered_json;

std::string rangeText(const ProgressMember& m) {
  return "(" + std::to_string(m.lowest) + " to " + std::to_string(m.highest) + ")";
}

// Checks one value of one member, or of one entry of a list member (`what` names it).
class ValueCheck {
 public:
  explicit ValueCheck(const ProgressMember& m) : m_(m) {}

  std::string integer(const Json& value, const std::string& what) const {
    if (!value.is_number_integer()) return what + " must be an integer";
    // The parser stores a number without a minus sign as unsigned, so 18446744073709551615 is
    // compared as it stands; read as int64 it would turn into -1. This branch leaves out
    // m_.lowest, which is enough only while no row's lowest is above 0.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(m_.highest)
                             : value.get<std::int64_t>() >= m_.lowest && value.get<std::int64_t>() <= m_.highest;
    return inRange ? "" : what + " " + value.dump() + " is out of range " + rangeText(m_);
  }

  // A whole number that stays in range once held as the game's float (2147483647 becomes 2^31).
  std::string single(const Json& value) const {
    const std::string what(m_.name);
    // Also lets 12.0 through, which integer() refuses because the parser holds it as a float.
    if (!value.is_number()) return what + " must be a number";
    const double number = value.get<double>();
    if (!std::isfinite(number) || number != std::floor(number)) return what + " must be a whole number";
    // The double is compared first, so the cast to float only sees numbers within the row's range.
    // Just below 2^31 floats lie 128 apart: 2147483583 rounds down to 2147483520 and passes,
    // 2147483584 rounds up and is refused.
    const bool inRange = number >= static_cast<double>(m_.lowest) && number <= static_cast<double>(m_.highest) &&
                         static_cast<double>(static_cast<float>(number)) <= static_cast<double>(m_.highest);
    return inRange ? "" : what + " " + value.dump() + " is out of range " + rangeText(m_) + " as a float";
  }

  std::string integers(const Json& value) const {
    const std::string what(m_.name);
    if (!value.is_array()) return what + " must be an array of integers";
    for (const Json& item : value) {
      if (std::string error = integer(item, what + " entry"); !error.empty()) return error;
    }
    return "";
  }

  std::string skins(const Json& value) const {
    const std::string what(m_.name);
    if (!value.is_array()) return what + " must be an array of skins";
    std::set<std::int64_t> seen;
    for (const Json& item : value) {
      // The const operator[] used below needs the key to exist, so this test has to come first.
      if (!item.is_object() || item.size() != 1 || !item.contains("id")) {
        return what + " entries must be objects with only an id";
      }
      if (std::string error = integer(item["id"], what + " id"); !error.empty()) return error;
      if (!seen.insert(item["id"].get<std::int64_t>()).second) {
        return what + " holds the skin " + item["id"].dump() + " twice";
      }
    }
    return "";
  }

  std::string operator()(const Json& value) const {
    switch (m_.kind) {
      case ProgressKind::Single: return single(value);
      case ProgressKind::Int32:
      case ProgressKind::SkinId: return integer(value, std::string(m_.name));
      case ProgressKind::Boolean: return value.is_boolean() ? "" : std::string(m_.name) + " must be true or false";
      case ProgressKind::Int32List: return integers(value);
      case ProgressKind::SkinList: return skins(value);
    }
    // Reached only by a kind without a case above; the error keeps such a member from passing
    // unchecked.
    return std::string(m_.name) + " has no known kind";
  }

 private:
  const ProgressMember& m_;
};

// Parses `text`, refusing a key that appears twice in one object: the parser would silently keep
// the last value, which the writer of the text may not have meant.
ProgressCheck parseOnce(std::string_view text) {
  ProgressCheck check;
  std::vector<std::set<std::string>> keys;  // of every object being read
  const Json::parser_callback_t everyKeyOnce = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    // Only the innermost open object's set is consulted, so the "id" of each skin in a list is no
    // repeat.
    if (event == Json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
        check.error.empty()) {
      check.error = "the key \"" + parsed.get<std::string>() + "\" appears twice";
    }
    return true;
  };
  Json json = Json::parse(text, everyKeyOnce, /*allow_exceptions=*/false);
  // A syntax error replaces a duplicate-key message noted on the way.
  if (json.is_discarded()) {
    check.error = "it is not valid JSON";
  } else if (check.error.empty()) {
    check.json = std::move(json);
  }
  return check;
}

// Every key a member's, and every member there.
std::string checkMembers(const Json& object) {
  for (const auto& item : object.items()) {
    bool known = false;
    for (const ProgressMember& m : kProgressMembers) known = known || m.name == item.key();
    if (!known) return "it has an unknown member \"" + item.key() + "\"";
  }
  std::string missing;
  int count = 0;
  for (const ProgressMember& m : kProgressMembers) {
    if (object.contains(m.name)) continue;
    missing += (count++ > 0 ? ", " : "") + std::string(m.name);
  }
  if (count == 0) return "";
  return std::string(count == 1 ? "it lacks the member " : "it lacks the members ") + missing;
}

}  // namespace

ProgressCheck checkProgressJson(std::string_view text) {
  ProgressCheck check;
  if (text.size() > kMaxProgressJsonBytes) {
    check.error = "it is larger than " + std::to_string(kMaxProgressJsonBytes / 1024) + " KiB";
    return check;
  }
  // Counting up to 4, one past the limit, is enough to tell. {"boughtSkins":[{"id":1}]} nests 3
  // deep and passes.
  if (jsonNestingDepth(text, kProgressJsonDepth + 1) > kProgressJsonDepth) {
    check.error = "it nests deeper than " + std::to_string(kProgressJsonDepth) + " levels";
    return check;
  }
  check = parseOnce(text);
  if (!check.ok()) return check;
  if (!check.json.is_object()) {
    check.error = "it is not a JSON object";
  } else {
    check.error = checkMembers(check.json);
    for (const ProgressMember& m : kProgressMembers) {
      // Tested before the lookup, because operator[] on this non-const object would insert a null
      // for a member that checkMembers found missing.
      if (!check.ok()) break;
      check.error = ValueCheck(m)(check.json[m.name]);
    }
  }
  if (!check.ok()) check.json = Json();
  return check;
}

}  // namespace rc::shared
