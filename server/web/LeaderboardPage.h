#pragma once
// The public page at "/": the best scores as a plain HTML table, rendered on the server with every
// name escaped, no scripts, and a layout that reads on a phone as on a desktop.
//
//   response.set_content(leaderboardPage(store.topScores(50)), "text/html; charset=utf-8");

#include <string>
#include <string_view>
#include <vector>

#include "store/CloudStore.h"

namespace rc::cloud {

/// The whole page; names are shown masked (maskedName) and HTML-escaped.
std::string leaderboardPage(const std::vector<ScoreEntry>& entries);

/// `text` with &, <, >, " and ' replaced by their character references.
std::string escapeHtml(std::string_view text);

}  // namespace rc::cloud
