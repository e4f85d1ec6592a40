#pragma once
// The no-loss rule of a store call: what the service keeps and answers when a device uploads its
// progress over the account's stored snapshot. Nothing a device earned is ever lowered by the
// answer: "fetch_me" hands back only a snapshot that holds at least what the upload holds in every
// member that only grows or is earned (the members the shared table merges as Higher or Union).
//
//   SyncAnswer answer = answerUpload(storedContent, upload);
//   if (answer.keepUpload) store(upload.content);          // "uploaded"
//   else if (answer.storeFetch) store(answer.fetch);       // a merge: kept and handed back
//   reply("fetch_me", answer.fetch);
//
// The cases, in order:
//   - the stored text is not a whole snapshot (an older service kept it): the upload replaces it;
//   - the upload covers the stored snapshot (at least as much in every such member): "uploaded";
//   - the stored snapshot covers the upload: "fetch_me" with the stored snapshot;
//   - neither: a merge, member by member (shared::ProgressMerge), stored and handed back.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rc::cloud {

struct SyncAnswer {
  bool keepUpload = false;  ///< the upload becomes the stored snapshot; the answer is "uploaded"
  bool storeFetch = false;  ///< `fetch` is a merge that replaces the stored snapshot
  std::string fetch;        ///< the snapshot handed back with "fetch_me"
};

/// `upload` is a checked whole snapshot (shared::checkProgressJson); `stored` any stored text.
SyncAnswer answerUpload(std::string_view stored, const nlohmann::ordered_json& upload);

}  // namespace rc::cloud
