#pragma once
// ProgressFields: the fourteen members that the progress store keeps and that the save file, its
// JSON form and the cloud snapshot carry, in their order in the file and the text. Their names,
// kinds and ranges are the shared table's (shared/ProgressRules.h, which the cloud service checks
// snapshots against too); the store and `ProgressData` both are ProgressFields, and the codecs, the
// checks and `loadData` walk the members through `visit`, which pairs each row with its field.
//
//   // one record: the visitor is called with each member's row and its value
//   ProgressFields::visit([](const ProgressMember& m, auto& value) { write(m.name, value); }, data);
//   // two records side by side: loadData copies the snapshot members
//   ProgressFields::visit([](const ProgressMember& m, auto& to, const auto& from) {
//     if (m.inSnapshot) to = from;
//   }, store, data);

#include <cstdint>
#include <string_view>

#include "progress/BoughtSkins.h"
#include "progress/SavedList.h"
#include "shared/ProgressRules.h"

namespace rc {

/// One member: its name in the save file and the JSON text, its kind and its range.
using ProgressMember = shared::ProgressMember;

struct ProgressFields {
  float maxScore = 0;
  std::int32_t coins = 0;
  SavedList<std::int32_t> ids;
  std::int32_t activeSkinId = 0;
  SavedList<BoughtSkins> boughtSkins;
  std::int32_t nextNoDuplicates = 0;
  std::int32_t duplicatesInRow = 0;
  std::int32_t longetivityIndex = 0;
  bool muteMusic = false;
  bool muteSfx = false;
  std::int32_t graphicQuality = 0;
  std::int32_t games_since_reward_ad_1 = 0;
  std::int32_t games_since_reward_ad_2 = 0;
  std::int32_t games_since_reward_ad_3 = 0;

  /// Calls `visitor(member, record.m...)` for each member in order, with that member of every
  /// record given (each a ProgressFields or derived, const or not).
  template <class Visitor, class... Records>
  static void visit(Visitor&& visitor, Records&... r) {
    constexpr const auto& m = shared::kProgressMembers;
    static_assert(m[0].name == "maxScore" && m[1].name == "coins" && m[2].name == "ids" &&
                  m[3].name == "activeSkinId" && m[4].name == "boughtSkins" && m[5].name == "nextNoDuplicates" &&
                  m[6].name == "duplicatesInRow" && m[7].name == "longetivityIndex" && m[8].name == "muteMusic" &&
                  m[9].name == "muteSfx" && m[10].name == "graphicQuality" &&
                  m[11].name == "games_since_reward_ad_1" && m[12].name == "games_since_reward_ad_2" &&
                  m[13].name == "games_since_reward_ad_3",
                  "each row of the shared table is paired with the field of its name");
    visitor(m[0], r.maxScore...);
    visitor(m[1], r.coins...);
    visitor(m[2], r.ids...);
    visitor(m[3], r.activeSkinId...);
    visitor(m[4], r.boughtSkins...);
    visitor(m[5], r.nextNoDuplicates...);
    visitor(m[6], r.duplicatesInRow...);
    visitor(m[7], r.longetivityIndex...);
    visitor(m[8], r.muteMusic...);
    visitor(m[9], r.muteSfx...);
    visitor(m[10], r.graphicQuality...);
    visitor(m[11], r.games_since_reward_ad_1...);
    visitor(m[12], r.games_since_reward_ad_2...);
    visitor(m[13], r.games_since_reward_ad_3...);
  }

  bool operator==(const ProgressFields&) const = default;
};

}  // namespace rc
