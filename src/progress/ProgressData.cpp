#include "progress/ProgressData.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/compat/NumberText.h"
#include "platform/render/QualitySettings.h"
#include "progress/ProgressHandler.h"
#include "shared/ProgressJson.h"

namespace rc {

static_assert(shared::kLastQualityLevel == QualitySettings::kLevelCount - 1,
              "the shared table's quality range is the quality table's");

namespace {

using Json = nlohmann::ordered_json;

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

// Reads the members of a checked snapshot (shared::checkProgressJson): every member is there, of
// its kind and in its range, so each conversion is exact.
struct JsonReader {
  const Json& object;

  void operator()(const ProgressMember& m, float& out) { out = static_cast<float>(object[m.name].get<double>()); }
  void operator()(const ProgressMember& m, std::int32_t& out) { out = object[m.name].get<std::int32_t>(); }
  void operator()(const ProgressMember& m, bool& out) { out = object[m.name].get<bool>(); }
  void operator()(const ProgressMember& m, SavedList<std::int32_t>& out) {
    for (const Json& item : object[m.name]) out.add(item.get<std::int32_t>());
  }
  void operator()(const ProgressMember& m, SavedList<BoughtSkins>& out) {
    for (const Json& item : object[m.name]) out.add(BoughtSkins{item["id"].get<std::int32_t>()});
  }
};

// The largest whole float within `highest` (2^31 - 1 is no float: 2147483520 is the largest below).
float largestSingle(std::int64_t highest) {
  const auto rounded = static_cast<float>(highest);
  return static_cast<double>(rounded) > static_cast<double>(highest) ? std::nextafter(rounded, 0.0f) : rounded;
}

// Brings each member into its range of the shared table, saying what it changed.
struct Clamp {
  std::vector<std::string>& changes;

  void operator()(const ProgressMember& m, float& value) {
    float taken = value;
    if (!std::isfinite(value) || value < static_cast<float>(m.lowest)) {
      taken = value > 0 ? largestSingle(m.highest) : static_cast<float>(m.lowest);
    } else if (static_cast<double>(value) > static_cast<double>(m.highest)) {
      taken = largestSingle(m.highest);
    } else {
      taken = std::floor(value);
    }
    if (taken == value) return;
    changes.push_back(fmt::format("{} {} is not a whole number from {} to {}, so {} is taken", m.name, value, m.lowest,
                                  m.highest, taken));
    value = taken;
  }

  void operator()(const ProgressMember& m, std::int32_t& value) {
    // A skin the catalogue does not know (a later version's, say) is worn as the starter skin.
    if (m.kind == shared::ProgressKind::SkinId && (value < m.lowest || value > m.highest)) {
      changes.push_back(fmt::format("{} {} is no skin of the game, so {} is taken", m.name, value, shared::kStarterSkinId));
      value = static_cast<std::int32_t>(shared::kStarterSkinId);
    } else if (value < m.lowest) {
      changes.push_back(fmt::format("{} {} is below {}, so {} is taken", m.name, value, m.lowest, m.lowest));
      value = static_cast<std::int32_t>(m.lowest);
    } else if (value > m.highest) {
      changes.push_back(fmt::format("{} {} is above {}, so {} is taken", m.name, value, m.highest, m.highest));
      value = static_cast<std::int32_t>(m.highest);
    }
  }

  void operator()(const ProgressMember& m, SavedList<std::int32_t>& list) {
    list = kept(m, list, [](std::int32_t id) { return id; });
  }

  void operator()(const ProgressMember& m, SavedList<BoughtSkins>& list) {
    list = kept(m, list, [](const BoughtSkins& skin) { return skin.id; });
  }

  // Switches have no range of their own.
  void operator()(const ProgressMember&, bool&) {}

  // The entries whose id is in range and, for the owned skins, not seen before; the list keeps its
  // capacity and change counter, as the save file records them.
  template <class T, class Id>
  SavedList<T> kept(const ProgressMember& m, const SavedList<T>& list, Id id) {
    std::vector<T> entries;
    std::set<std::int32_t> seen;
    for (const T& entry : list) {
      const std::int32_t value = id(entry);
      const bool repeated = m.kind == shared::ProgressKind::SkinList && !seen.insert(value).second;
      if (value < m.lowest || value > m.highest || repeated) {
        changes.push_back(fmt::format("{} entry {} is {}, so it is dropped", m.name, value,
                                      repeated ? "there twice" : fmt::format("not from {} to {}", m.lowest, m.highest)));
        continue;
      }
      entries.push_back(entry);
    }
    if (entries.size() == list.size()) return list;
    return SavedList<T>::restore(std::move(entries), list.capacity(), list.version());
  }
};

}  // namespace

ProgressData::ProgressData(const ProgressHandler& progress) : ProgressFields(progress) {}

std::string ProgressData::MakeJson() const {
  Json json = Json::object();
  visit(JsonWriter{json}, *this);
  return json.dump();
}

Result<ProgressData> ProgressData::fromJson(std::string_view text) {
  const shared::ProgressCheck check = shared::checkProgressJson(text);
  if (!check.ok()) return Result<ProgressData>::failure(check.error);
  ProgressData data;
  visit(JsonReader{check.json}, data);
  return data;
}

std::vector<std::string> ProgressData::clampToLimits() {
  std::vector<std::string> changes;
  visit(Clamp{changes}, *this);
  return changes;
}

}  // namespace rc
