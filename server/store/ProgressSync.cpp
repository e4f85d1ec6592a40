/*
 * Decides what becomes of an uploaded snapshot by comparing it with the stored one, member by
 * member. The shared member table drives both the comparison and the merge, so its Higher, Union
 * and Upload rules settle which side wins; writing the result is left to the caller.
 */
#include "store/ProgressSync.h"

#include <algorithm>

#include "shared/ProgressJson.h"

namespace rc::cloud {
namespace {

using Json = nlohmann::ordered_json;
using shared::ProgressMerge;

bool owns(const Json& skins, const Json& skin) { return std::find(skins.begin(), skins.end(), skin) != skins.end(); }

bool ownsAll(const Json& owner, const Json& skins) {
  return std::all_of(skins.begin(), skins.end(), [&](const Json& skin) { return owns(owner, skin); });
}

// `a` holds at least what `b` holds in every member that only grows or is earned.
bool covers(const Json& a, const Json& b) {
  for (const shared::ProgressMember& m : shared::kProgressMembers) {
    if (m.merge == ProgressMerge::Higher && a[m.name].get<double>() < b[m.name].get<double>()) return false;
    if (m.merge == ProgressMerge::Union && !ownsAll(a[m.name], b[m.name])) return false;
  }
  return true;
}

Json merged(const Json& stored, const Json& upload) {
  Json out = Json::object();
  for (const shared::ProgressMember& m : shared::kProgressMembers) {
    const Json& mine = upload[m.name];
    const Json& theirs = stored[m.name];
    switch (m.merge) {
      case ProgressMerge::Higher:
        out[m.name] = mine.get<double>() >= theirs.get<double>() ? mine : theirs;
        break;
      case ProgressMerge::Union:
        out[m.name] = theirs;
        // Stored skins come first and new ones follow: stored [a, b] with upload [b, c] gives [a,
        // b, c].
        for (const Json& skin : mine) {
          if (!owns(theirs, skin)) out[m.name].push_back(skin);
        }
        break;
      case ProgressMerge::Upload:
        out[m.name] = mine;
        break;
    }
  }
  return out;
}

}  // namespace

SyncAnswer answerUpload(std::string_view stored, const Json& upload) {
  SyncAnswer answer;
  const shared::ProgressCheck kept = shared::checkProgressJson(stored);
  // The check must come first, since covers() reads members that a rejected text need not have.
  // Snapshots that cover each other end here, so the upload is kept.
  if (!kept.ok() || covers(upload, kept.json)) {
    answer.keepUpload = true;
  } else if (covers(kept.json, upload)) {
    answer.fetch = std::string(stored);
  } else {
    answer.storeFetch = true;
    answer.fetch = merged(kept.json, upload).dump();
  }
  return answer;
}

}  // namespace rc::cloud
