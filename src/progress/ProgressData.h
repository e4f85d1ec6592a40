#pragma once
// The saved and transmitted form of the progress store: its fourteen members (ProgressFields) in a
// fixed order, which is also their order in the save file and in the JSON text.
//
//   rc::ProgressData data(*rc::ProgressHandler::inst());
//   std::string body = data.MakeJson();   // {"maxScore":12.0,"coins":40,"ids":[],...}
//   rc::Result<rc::ProgressData> back = rc::ProgressData::fromJson(body);
//   for (const std::string& fault : data.clampToLimits()) log::warn("{}", fault);
//
// Reading JSON is strict: duplicate keys, wrong types and values outside the member's type are
// errors, and so are missing members (all fourteen, or the snapshot's eleven for the cloud).

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "progress/ProgressFields.h"

namespace rc {

class ProgressHandler;

struct ProgressData : ProgressFields {
  /// What a JSON text must hold.
  enum class Members {
    All,       ///< the fourteen members and nothing else (a record typed in by hand)
    Snapshot,  ///< the eleven a cloud snapshot replaces; others are ignored (a server's reply)
  };
  /// The largest snapshot a server may send.
  static constexpr std::size_t kMaxSnapshotBytes = 64 * 1024;

  ProgressData() = default;
  /// The fourteen members of the store (the lists copied: the snapshot is written and dropped).
  explicit ProgressData(const ProgressHandler& progress);

  /// Compact JSON text, keys in member order; `maxScore` in the shortest form that reads back exactly.
  std::string MakeJson() const;

  /// Reads the JSON form; the error names the member, the missing members or the parse position.
  static Result<ProgressData> fromJson(std::string_view text, Members members = Members::All);

  /// A server's snapshot: at most 64 KiB of JSON holding the eleven snapshot members.
  static Result<ProgressData> fromSnapshot(std::string_view response);

  /// Brings every member inside what the game accepts (counters at least 0, a quality level that
  /// exists, a finite score of at least 0) and says, one line per member, what was changed.
  std::vector<std::string> clampToLimits();

  bool operator==(const ProgressData&) const = default;
};

}  // namespace rc
