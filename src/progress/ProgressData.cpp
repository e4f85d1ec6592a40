#include "progress/ProgressData.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/compat/NumberText.h"
#include "platform/render/QualitySettings.h"
#include "progress/ProgressHandler.h"

namespace rc {
namespace {

using Json = nlohmann::ordered_json;

// Objects inside a record are one level deep (the owned skins); anything deeper is no record.
constexpr int kMaxJsonDepth = 8;

// The double whose shortest text is the shortest text of `value`, so that 0.1f is written as 0.1
// rather than 0.10000000149011612; the exact double when that would not read back to `value`.
double jsonNumber(float value) {
  const double shortest = parseNumber(shortestText(value)).value_or(value);
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

// The JSON value of each kind of member.
struct JsonWriter {
  Json& out;

  void operator()(const ProgressMember& m, float value) { out[m.name] = jsonNumber(value); }
  void operator()(const ProgressMember& m, std::int32_t value) { out[m.name] = value; }
  void operator()(const ProgressMember& m, bool value) { out[m.name] = value; }
  void operator()(const ProgressMember& m, const SavedList<std::int32_t>& list) {
    Json items = Json::array();
    for (std::int32_t id : list) items.push_back(id);
    out[m.name] = std::move(items);
  }
  void operator()(const ProgressMember& m, const SavedList<BoughtSkins>& list) {
    Json items = Json::array();
    for (const BoughtSkins& skin : list) items.push_back(Json{{"id", skin.id}});
    out[m.name] = std::move(items);
  }
};

// Reads the members from one JSON object, remembering the first fault and every missing member.
class JsonReader {
 public:
  JsonReader(const Json& object, ProgressData::Members members) : object_(object), members_(members) {}

  void operator()(const ProgressMember& m, float& out) {
    const Json* value = find(m);
    if (!value) return;
    if (!value->is_number()) return fail(fmt::format("{} must be a number", m.name));
    // The limit is the float's, after rounding: the text of the largest float, 3.4028235e+38, is a
    // little above it as a double and still reads back as that float. Halfway to 2^128 rounds up.
    const double number = value->get<double>();
    if (!std::isfinite(number) || std::fabs(number) >= 0x1.ffffffp+127) {
      return fail(fmt::format("{} is out of the range of a float", m.name));
    }
    // Between the largest float and that halfway point, rounding gives the largest float.
    const double largest = std::numeric_limits<float>::max();
    out = std::fabs(number) > largest ? static_cast<float>(std::copysign(largest, number))
                                      : static_cast<float>(number);
  }

  void operator()(const ProgressMember& m, std::int32_t& out) {
    if (const Json* value = find(m)) readInt32(*value, m.name, out);
  }

  void operator()(const ProgressMember& m, bool& out) {
    const Json* value = find(m);
    if (!value) return;
    if (!value->is_boolean()) return fail(fmt::format("{} must be true or false", m.name));
    out = value->get<bool>();
  }

  void operator()(const ProgressMember& m, SavedList<std::int32_t>& out) {
    const Json* value = find(m);
    if (!value) return;
    if (!value->is_array()) return fail(fmt::format("{} must be an array of integers", m.name));
    for (const Json& item : *value) {
      std::int32_t id = 0;
      readInt32(item, fmt::format("{} entry", m.name), id);
      out.add(id);
    }
  }

  void operator()(const ProgressMember& m, SavedList<BoughtSkins>& out) {
    const Json* value = find(m);
    if (!value) return;
    if (!value->is_array()) return fail(fmt::format("{} must be an array of objects", m.name));
    for (const Json& item : *value) {
      const auto id = item.is_object() ? item.find("id") : item.end();
      if (!item.is_object() || id == item.end() || item.size() != 1) {
        return fail(fmt::format("{} entry must be an object with only an id", m.name));
      }
      BoughtSkins skin;
      readInt32(*id, fmt::format("{} id", m.name), skin.id);
      out.add(skin);
    }
  }

  // The first fault, else the missing members, else nothing.
  std::string error() const {
    if (!error_.empty() || missing_.empty()) return error_;
    return fmt::format("it lacks the member{} {}", missing_.size() == 1 ? "" : "s", fmt::join(missing_, ", "));
  }

 private:
  const Json* find(const ProgressMember& m) {
    const auto found = object_.find(m.name);
    if (found != object_.end()) return &*found;
    if (members_ == ProgressData::Members::All || m.inSnapshot) missing_.emplace_back(m.name);
    return nullptr;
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
  ProgressData::Members members_;
  std::vector<std::string> missing_;
  std::string error_;
};

// Brings each member inside its limit, saying what it changed.
struct Clamp {
  std::vector<std::string>& changes;

  void operator()(const ProgressMember& m, float& value) {
    if (m.limit != ProgressLimit::Score || (std::isfinite(value) && value >= 0)) return;
    const float taken = value > 0 ? std::numeric_limits<float>::max() : 0.0f;
    changes.push_back(fmt::format("{} {} is not a finite number of at least 0, so {} is taken", m.name, value, taken));
    value = taken;
  }

  void operator()(const ProgressMember& m, std::int32_t& value) {
    std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    if (m.limit == ProgressLimit::AtLeastZero || m.limit == ProgressLimit::QualityLevel) lowest = 0;
    if (m.limit == ProgressLimit::QualityLevel) highest = QualitySettings::kLevelCount - 1;
    if (value < lowest) {
      changes.push_back(fmt::format("{} {} is below {}, so {} is taken", m.name, value, lowest, lowest));
      value = lowest;
    } else if (value > highest) {
      changes.push_back(fmt::format("{} {} is above {}, so {} is taken", m.name, value, highest, highest));
      value = highest;
    }
  }

  // Switches and lists have no limit of their own.
  template <class T>
  void operator()(const ProgressMember&, T&) {}
};

// Parses one JSON text, refusing duplicate keys and deep nesting as it goes: with duplicates the
// parser would silently keep the last value, which the writer of the text may not have meant.
Result<Json> parseStrict(std::string_view text) {
  std::vector<std::set<std::string>> keys;  // of every object being read
  std::string fault;
  const Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth > kMaxJsonDepth) {
      if (fault.empty()) fault = fmt::format("it is nested deeper than {} levels", kMaxJsonDepth);
      return false;
    }
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
    if (event == Json::parse_event_t::key && !keys.empty() && !keys.back().insert(parsed.get<std::string>()).second &&
        fault.empty()) {
      fault = fmt::format("the key \"{}\" appears twice", parsed.get<std::string>());
    }
    return true;
  };
  Json json;
  try {
    json = Json::parse(text, check);
  } catch (const Json::exception& error) {
    return Result<Json>::failure(fmt::format("it is not valid JSON ({})", error.what()));
  }
  if (!fault.empty()) return Result<Json>::failure(fault);
  return json;
}

// A key of `object` that names no member, or empty.
std::string unknownKey(const Json& object) {
  std::set<std::string_view> names;
  ProgressFields none;
  ProgressFields::visit([&](const ProgressMember& m, const auto&) { names.insert(m.name); }, none);
  for (const auto& [key, value] : object.items()) {
    if (!names.contains(key)) return key;
  }
  return "";
}

}  // namespace

ProgressData::ProgressData(const ProgressHandler& progress) : ProgressFields(progress) {}

std::string ProgressData::MakeJson() const {
  Json json = Json::object();
  visit(JsonWriter{json}, *this);
  return json.dump();
}

Result<ProgressData> ProgressData::fromJson(std::string_view text, Members members) {
  Result<Json> json = parseStrict(text);
  if (!json) return Result<ProgressData>::failure(json.error());
  if (!json.value().is_object()) return Result<ProgressData>::failure("it is not a JSON object");
  if (members == Members::All) {
    if (const std::string key = unknownKey(json.value()); !key.empty()) {
      return Result<ProgressData>::failure(fmt::format("it has an unknown member \"{}\"", key));
    }
  }
  ProgressData data;
  JsonReader reader(json.value(), members);
  visit(reader, data);
  if (std::string error = reader.error(); !error.empty()) return Result<ProgressData>::failure(error);
  return data;
}

Result<ProgressData> ProgressData::fromSnapshot(std::string_view response) {
  if (response.size() > kMaxSnapshotBytes) return Result<ProgressData>::failure("it is larger than 64 KiB");
  return fromJson(response, Members::Snapshot);
}

std::vector<std::string> ProgressData::clampToLimits() {
  std::vector<std::string> changes;
  visit(Clamp{changes}, *this);
  return changes;
}

}  // namespace rc
