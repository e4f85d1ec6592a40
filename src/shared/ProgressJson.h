#pragma once
// The progress JSON, the compact JSON text of a progress snapshot that the game sends to the cloud
// service and reads back from it, checked against the one table of members (ProgressRules.h). The
// game's reader and the service both accept exactly the texts that pass here: whole snapshots
// (every member, nothing else, each key once) with every value of its kind and in its range.
//
//   rc::shared::ProgressCheck check = rc::shared::checkProgressJson(content);
//   if (!check.ok()) return refuse(check.error);       // "coins -5 is below 0"
//   std::int64_t coins = check.json["coins"];          // the checked object, in member order

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "shared/ProgressRules.h"

namespace rc::shared {

struct ProgressCheck {
  std::string error;  ///< empty when the text is a whole snapshot; otherwise what is wrong, in one sentence
  /// The checked object (empty when refused); reading a member of the kind its table row says is safe.
  nlohmann::ordered_json json;

  bool ok() const { return error.empty(); }
};

/// Checks that `text` is one whole progress snapshot. Never throws; a text over 64 KiB or nested
/// deeper than a snapshot is refused before it is parsed.
ProgressCheck checkProgressJson(std::string_view text);

}  // namespace rc::shared
