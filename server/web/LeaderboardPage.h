#pragma once
// The public page at "/": today's daily board and the all-time board as plain HTML tables,
// rendered on the server with every name escaped, no scripts, and a layout that reads on a phone
// as on a desktop. Each entry links to its verified run's record (a text file the game replays).
//
//   response.setBody(leaderboardPage(store.topScores(50), DailyOnPage{"2027-01-04", top}, true),
//                    "text/html; charset=utf-8");

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/CloudStore.h"

namespace rc::cloud {

/// Today's daily board as the page shows it.
struct DailyOnPage {
  std::string day;  ///< "YYYY-MM-DD"
  std::vector<ScoreEntry> entries;
};

/// The whole page; names are shown masked (maskedName) and HTML-escaped. Without `daily` only the
/// all-time board shows. With `linkToGame` it invites the reader to play the game in the browser,
/// at /play.
std::string leaderboardPage(const std::vector<ScoreEntry>& allTime, const std::optional<DailyOnPage>& daily,
                            bool linkToGame);

/// `text` with &, <, >, " and ' replaced by their character references.
std::string escapeHtml(std::string_view text);

}  // namespace rc::cloud
