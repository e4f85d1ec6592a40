#pragma once
// The rules of the progress JSON, the compact JSON form of the progress snapshot that the game sends
// to the cloud service and reads back from it: its fourteen keys in member order and the kind of
// value each holds. The game's reader and the service both check a text against this one table.
//
//   rc::shared::ProgressCheck check = rc::shared::checkProgressJson(content);
//   if (!check.ok()) return refuse(check.error);       // "coins must be an integer"
//   compare(check.standing.maxScore, check.standing.ownedSkins, check.standing.coins);
//
// A missing key stands for zero, false or an empty list; a key outside the table, a value of the
// wrong kind or out of its range makes the whole text invalid.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rc::shared {

/// The kind of value one key of the progress JSON holds.
enum class ProgressValue {
  Single,     ///< a finite number within the range of a 32-bit float
  Int32,      ///< an integer within the range of a 32-bit signed integer
  Boolean,    ///< true or false
  Int32List,  ///< an array of Int32
  SkinList,   ///< an array of objects, each with at most the key "id" (Int32)
};

struct ProgressKey {
  std::string_view name;
  ProgressValue kind;
};

/// The fourteen keys in the order in which the game writes them.
const std::array<ProgressKey, 14>& progressKeys();

/// What two snapshots are compared by: the best level, the number of owned skins (entries of
/// "boughtSkins", duplicates included) and the coin balance.
struct ProgressStanding {
  double maxScore = 0;
  std::int64_t ownedSkins = 0;
  std::int64_t coins = 0;
};

struct ProgressCheck {
  std::string error;  ///< empty when the text is valid; otherwise what is wrong, in one sentence
  ProgressStanding standing;

  bool ok() const { return error.empty(); }
};

/// The deepest nesting a valid progress JSON has: the object, the skin list, a skin.
inline constexpr std::size_t kProgressJsonDepth = 3;

/// Checks that `text` is one JSON object following the table above; on success also returns its
/// standing. Never throws.
ProgressCheck checkProgressJson(std::string_view text);

}  // namespace rc::shared
