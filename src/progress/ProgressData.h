#pragma once
// The saved and transmitted form of the progress store: fourteen members in a fixed order, which is
// also their order in the save file and in the JSON text.
//
//   rc::ProgressData data(*rc::ProgressHandler::inst);
//   std::string body = data.MakeJson();   // {"maxScore":12.0,"coins":40,"ids":[],...}
//   rc::serial::Result<rc::ProgressData> back = rc::ProgressData::fromJson(body);
//
// JSON keys that are missing leave their member at zero, false or empty; keys of the wrong type or
// with a value out of the member's range are errors.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/serial/Result.h"
#include "progress/BoughtSkins.h"
#include "progress/SavedList.h"

namespace rc {

class ProgressHandler;

struct ProgressData {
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

  ProgressData() = default;
  /// The fourteen members of the store, lists included (copied: the snapshot is written and dropped).
  explicit ProgressData(const ProgressHandler& progress);

  /// The member names in declaration order (the JSON keys).
  static const std::array<std::string_view, 14>& memberNames();

  /// Compact JSON text, keys in member order; `maxScore` in the shortest form that reads back exactly.
  std::string MakeJson() const;

  /// Reads the JSON form; the error names the member or the parse position that is wrong.
  static serial::Result<ProgressData> fromJson(std::string_view text);

  bool operator==(const ProgressData&) const = default;
};

}  // namespace rc
