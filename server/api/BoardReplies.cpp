/*
 * Turns a stored score into the JSON entry a board lists, and reads how many entries a query asks
 * for.
 */
#include "api/BoardReplies.h"

#include <charconv>

#include "api/AccountRules.h"
#include "shared/CloudWire.h"

namespace rc::cloud {

Json scoreJson(const ScoreEntry& entry) {
  namespace wire = shared::wire;
  return Json{{wire::kRank, entry.rank}, {wire::kName, maskedName(entry.email)}, {wire::kScore, entry.score},
              {"run", entry.run}};
}

std::optional<std::int64_t> readLimit(const HttpRequest& request) {
  const std::optional<std::string> given = request.query("limit");
  if (!given) return 10;
  const std::string& text = *given;
  std::int64_t limit = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
  // from_chars stops at the first character it cannot use, so comparing `end` with the text's end
  // refuses "10x"; an empty value fails as well.
  if (error != std::errc() || end != text.data() + text.size() || limit < 1 || limit > kMaxLeaderboardLimit) {
    return std::nullopt;
  }
  return limit;
}

}  // namespace rc::cloud
