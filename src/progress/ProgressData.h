#pragma once
// The saved and transmitted form of the progress store: its fourteen members (ProgressFields) in a
// fixed order, which is also their order in the save file and in the JSON text.
//
//   rc::ProgressData data(*rc::ProgressHandler::inst());
//   std::string body = data.MakeJson();   // {"maxScore":12.0,"coins":40,"ids":[],...}
//   rc::Result<rc::ProgressData> back = rc::ProgressData::fromJson(body);
//   for (const std::string& fault : data.clampToLimits()) log::warn("{}", fault);
//
// Reading JSON takes whole snapshots only, as the cloud service does (shared/ProgressJson.h): every
// member once, nothing else, each value of its kind and in its range; anything else is an error.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "progress/ProgressFields.h"

namespace rc {

class ProgressHandler;

struct ProgressData : ProgressFields {
  ProgressData() = default;
  /// The fourteen members of the store (the lists copied: the snapshot is written and dropped).
  explicit ProgressData(const ProgressHandler& progress);

  /// Compact JSON text, keys in member order; `maxScore` in the shortest form that reads back exactly.
  std::string MakeJson() const;

  /// Reads the JSON form of a whole snapshot; the error says what is wrong with the text.
  static Result<ProgressData> fromJson(std::string_view text);

  /// Brings every member into its range of the shared table (a number to the nearer end, the best
  /// level to a whole number; list entries outside it and repeated skins dropped), so that its JSON
  /// form passes the service's check; says, one line per member, what was changed.
  std::vector<std::string> clampToLimits();

  bool operator==(const ProgressData&) const = default;
};

}  // namespace rc
