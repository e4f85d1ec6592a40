#pragma once
// The public page at "/": the best scores as a plain HTML table, rendered on the server with every
// name escaped, no scripts, and a layout that reads on a phone as on a desktop.
//
//   response.setBody(leaderboardPage(store.topScores(50), true), "text/html; charset=utf-8");

#include <string>
#include <string_view>
#include <vector>

#include "store/CloudStore.h"

namespace rc::cloud {

/// The whole page; names are shown masked (maskedName) and HTML-escaped. With `linkToGame` it
/// invites the reader to play the game in the browser, at /play.
std::string leaderboardPage(const std::vector<ScoreEntry>& entries, bool linkToGame);

/// `text` with &, <, >, " and ' replaced by their character references.
std::string escapeHtml(std::string_view text);

}  // namespace rc::cloud
