#pragma once
// The fourteen members of the progress snapshot — the save file's record, its JSON text and the
// cloud copy — declared once: name, kind of value, the range the game itself can reach, whether a
// fetched snapshot replaces it on the device, and how the service merges two devices' values.
// The game's codecs walk its record through this table (ProgressFields::visit), the game's JSON
// reader and the service check texts against it (checkProgressJson), and the save file's reader
// brings what it reads into these ranges.
//
//   for (const rc::shared::ProgressMember& m : rc::shared::kProgressMembers) use(m.name, m.highest);
//   const rc::shared::ProgressMember& coins = rc::shared::progressMember("coins");

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rc::shared {

/// The kind of value one member holds.
enum class ProgressKind {
  Single,     ///< a 32-bit float holding a whole number (the best level)
  Int32,      ///< a 32-bit signed integer
  SkinId,     ///< an Int32 naming a skin of the catalogue
  Boolean,    ///< true or false
  Int32List,  ///< a list of Int32
  SkinList,   ///< a list of owned skins, each an object with only the key "id" (Int32), each id once
};

/// How the service combines a member of the stored snapshot and of an upload that neither covers
/// (README, "Cloud saves").
enum class ProgressMerge {
  Higher,  ///< earned or only growing: the higher of the two
  Union,   ///< owned skins: every skin either holds, the stored ones first
  Upload,  ///< a choice or a pacing counter of the device that uploads: the upload's
};

struct ProgressMember {
  std::string_view name;
  ProgressKind kind;
  /// The range of the value (of each entry, for a list); whole numbers only, for every kind.
  std::int64_t lowest;
  std::int64_t highest;
  /// A fetched snapshot replaces it on the device (all but `ids`, `activeSkinId`, `boughtSkins`).
  bool inSnapshot;
  ProgressMerge merge;
};

inline constexpr std::int64_t kInt32Max = 2147483647;
/// The skins the game's catalogue knows: the ground-only skin 0 and the themes 1 to 10.
inline constexpr std::int64_t kLastSkinId = 10;
/// The skin every player owns and wears first.
inline constexpr std::int64_t kStarterSkinId = 1;
/// The quality levels: "Very Low" 0 to "Ultra" 5.
inline constexpr std::int64_t kLastQualityLevel = 5;

/// The deepest nesting of a snapshot's JSON text: the object, the skin list, a skin.
inline constexpr std::size_t kProgressJsonDepth = 3;
/// The largest JSON text of a snapshot that is read at all.
inline constexpr std::size_t kMaxProgressJsonBytes = 64 * 1024;

// clang-format off
/// The members in their order in the save file and in the JSON text.
inline constexpr std::array<ProgressMember, 14> kProgressMembers = {{
    {"maxScore",                ProgressKind::Single,    0, kInt32Max,         true,  ProgressMerge::Higher},
    {"coins",                   ProgressKind::Int32,     0, kInt32Max,         true,  ProgressMerge::Higher},
    {"ids",                     ProgressKind::Int32List, 0, kInt32Max,         false, ProgressMerge::Upload},
    {"activeSkinId",            ProgressKind::SkinId,    0, kLastSkinId,       false, ProgressMerge::Upload},
    {"boughtSkins",             ProgressKind::SkinList,  0, kLastSkinId,       false, ProgressMerge::Union},
    {"nextNoDuplicates",        ProgressKind::Int32,     0, kInt32Max,         true,  ProgressMerge::Higher},
    {"duplicatesInRow",         ProgressKind::Int32,     0, kInt32Max,         true,  ProgressMerge::Higher},
    {"longetivityIndex",        ProgressKind::Int32,     0, kInt32Max,         true,  ProgressMerge::Higher},
    {"muteMusic",               ProgressKind::Boolean,   0, 1,                 true,  ProgressMerge::Upload},
    {"muteSfx",                 ProgressKind::Boolean,   0, 1,                 true,  ProgressMerge::Upload},
    {"graphicQuality",          ProgressKind::Int32,     0, kLastQualityLevel, true,  ProgressMerge::Upload},
    {"games_since_reward_ad_1", ProgressKind::Int32,     0, kInt32Max,         true,  ProgressMerge::Upload},
    {"games_since_reward_ad_2", ProgressKind::Int32,     0, kInt32Max,         true,  ProgressMerge::Upload},
    {"games_since_reward_ad_3", ProgressKind::Int32,     0, kInt32Max,         true,  ProgressMerge::Upload},
}};
// clang-format on

/// The member named `name`; a name outside the table is a programmer error (the first member).
constexpr const ProgressMember& progressMember(std::string_view name) {
  for (const ProgressMember& m : kProgressMembers) {
    if (m.name == name) return m;
  }
  return kProgressMembers[0];
}

}  // namespace rc::shared
