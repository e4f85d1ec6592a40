#pragma once
// ProgressFields: the fourteen members that the progress store keeps and that the save file, its
// JSON form and the cloud snapshot carry, declared once, in their order in the file and the text.
// The store and `ProgressData` both are ProgressFields; the codecs, the checks and `loadData` walk
// the members through `visit`, so a new member is its declaration plus its row in `visit`.
//
//   // one record: the visitor is called with each member's description and its value
//   ProgressFields::visit([](const ProgressMember& m, auto& value) { write(m.name, value); }, data);
//   // two records side by side: loadData copies the snapshot members
//   ProgressFields::visit([](const ProgressMember& m, auto& to, const auto& from) {
//     if (m.inSnapshot) to = from;
//   }, store, data);

#include <cstdint>
#include <limits>
#include <string_view>

#include "progress/BoughtSkins.h"
#include "progress/SavedList.h"

namespace rc {

/// What the game accepts for a member; reading clamps into it, the save writer refuses outside it.
enum class ProgressLimit {
  Any,           ///< every value of the type
  AtLeastZero,   ///< a count or a balance: 0 up to the largest int
  QualityLevel,  ///< an index of the quality table: 0 to 5
  Score,         ///< a finite float of at least 0
};

/// One member as the save file and the JSON text name it.
struct ProgressMember {
  std::string_view name;
  ProgressLimit limit;
  /// A cloud snapshot carries it and `loadData` copies it (all but `ids`, `activeSkinId`,
  /// `boughtSkins`).
  bool inSnapshot;
};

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
    using enum ProgressLimit;
    visitor(ProgressMember{"maxScore", Score, true}, r.maxScore...);
    visitor(ProgressMember{"coins", AtLeastZero, true}, r.coins...);
    visitor(ProgressMember{"ids", Any, false}, r.ids...);
    visitor(ProgressMember{"activeSkinId", Any, false}, r.activeSkinId...);
    visitor(ProgressMember{"boughtSkins", Any, false}, r.boughtSkins...);
    visitor(ProgressMember{"nextNoDuplicates", AtLeastZero, true}, r.nextNoDuplicates...);
    visitor(ProgressMember{"duplicatesInRow", AtLeastZero, true}, r.duplicatesInRow...);
    visitor(ProgressMember{"longetivityIndex", AtLeastZero, true}, r.longetivityIndex...);
    visitor(ProgressMember{"muteMusic", Any, true}, r.muteMusic...);
    visitor(ProgressMember{"muteSfx", Any, true}, r.muteSfx...);
    visitor(ProgressMember{"graphicQuality", QualityLevel, true}, r.graphicQuality...);
    visitor(ProgressMember{"games_since_reward_ad_1", AtLeastZero, true}, r.games_since_reward_ad_1...);
    visitor(ProgressMember{"games_since_reward_ad_2", AtLeastZero, true}, r.games_since_reward_ad_2...);
    visitor(ProgressMember{"games_since_reward_ad_3", AtLeastZero, true}, r.games_since_reward_ad_3...);
  }

  bool operator==(const ProgressFields&) const = default;
};

/// `value` + `amount`, held at the int's limits instead of overflowing: a balance or a counter
/// that reaches the largest int stays there.
inline void addSaturated(std::int32_t& value, std::int32_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  constexpr std::int64_t lowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t highest = std::numeric_limits<std::int32_t>::max();
  value = static_cast<std::int32_t>(sum < lowest ? lowest : sum > highest ? highest : sum);
}

}  // namespace rc
