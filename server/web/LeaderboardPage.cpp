/*
 * Builds the leaderboard as one HTML string: a constant head with the styles, an optional link to
 * the game, one or two boards and a constant foot. Both boards go through the same helper, which
 * writes a section with a table, or a message when there are no entries. The day and the players'
 * names are escaped before they are joined to the markup.
 */
#include "web/LeaderboardPage.h"

#include "api/AccountRules.h"

namespace rc::cloud {
namespace {

// The literal ends at the first closing parenthesis followed by a double quote, so the styles must
// not contain that pair. The class names must match the ones addBoard writes, and the main element
// stays open for kFoot to close.
constexpr std::string_view kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Rail Charge leaderboard</title>
<style>
  body { margin: 0; font-family: system-ui, "DejaVu Sans", sans-serif; background: #1d3557; color: #f1faee; }
  main { max-width: 40rem; margin: 0 auto; padding: 1.5rem 1rem 3rem; }
  h1 { font-size: 1.8rem; margin: 0 0 0.25rem; letter-spacing: 0.02em; }
  p.note { margin: 0 0 1.25rem; color: #a8dadc; }
  table { width: 100%; border-collapse: collapse; background: #f1faee; color: #1d3557; border-radius: 0.75rem;
          overflow: hidden; box-shadow: 0 0.4rem 1.2rem rgba(0, 0, 0, 0.25); }
  th, td { padding: 0.6rem 0.9rem; text-align: left; }
  th { background: #e63946; color: #fff; font-size: 0.85rem; text-transform: uppercase; letter-spacing: 0.06em; }
  tr:nth-child(even) td { background: #dcecea; }
  td.rank, th.rank { width: 3.5rem; text-align: center; font-weight: bold; }
  td.score, th.score { text-align: right; font-variant-numeric: tabular-nums; font-weight: bold; }
  td.name { overflow-wrap: anywhere; }
  td.run, th.run { padding-left: 0.3rem; text-align: right; white-space: nowrap; }
  td.run a { color: #1d3557; font-size: 0.9rem; }
  h2 { font-size: 1.3rem; margin: 1.75rem 0 0.2rem; }
  code { white-space: nowrap; }
  a.play { display: inline-block; margin: 0 0 1.25rem; padding: 0.7rem 1.4rem; border-radius: 2rem; background: #2ec27e;
           color: #fff; font-weight: bold; text-decoration: none; box-shadow: 0 0.3rem 0.8rem rgba(0, 0, 0, 0.25); }
  p.empty { padding: 1.5rem; background: #f1faee; color: #1d3557; border-radius: 0.75rem; text-align: center; }
  @media (min-width: 48rem) {
    h1 { font-size: 2.4rem; }
    th, td { padding: 0.75rem 1.25rem; font-size: 1.1rem; }
    /* Wide enough for fixed columns: the two boards line up. */
    table { table-layout: fixed; }
    th.rank { width: 14%; }
    th.score { width: 20%; }
    th.run { width: 26%; }
  }
</style>
</head>
<body>
<main>
<h1>Rail Charge leaderboard</h1>
<p class="note">The best runs of every player with a cloud account, each replayed by the service
before it is ranked. A run's record opens in the game with <code>rail-charge --replay</code>.</p>
)";

constexpr std::string_view kFoot = "</main>\n</body>\n</html>\n";

}  // namespace

// Works byte by byte; UTF-8 sequences pass unchanged, as their bytes match none of the cases.
// Escape a text once only: a second pass would turn the & of each reference into a reference of
// its own.
std::string escapeHtml(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

namespace {

// One board: its heading, a line about it, and its table (or `empty` when it has no entries).
void addBoard(std::string& page, std::string_view id, std::string_view heading, const std::string& note,
              const std::vector<ScoreEntry>& entries, std::string_view empty) {
  // The id, heading, note and empty text are inserted unescaped: a caller with text from data must
  // escape it first, as leaderboardPage does with the day.
  page += "<section id=\"" + std::string(id) + "\">\n<h2>" + std::string(heading) + "</h2>\n<p class=\"note\">" + note +
          "</p>\n";
  if (entries.empty()) {
    page += "<p class=\"empty\">" + std::string(empty) + "</p>\n</section>\n";
    return;
  }
  // On wide screens the fixed layout takes the column widths from this header row: 14, 20 and 26
  // percent are set, and Player gets the remaining 40.
  page += "<table>\n<thead><tr><th class=\"rank\">#</th><th>Player</th><th class=\"score\">Level</th>"
          "<th class=\"run\">Run</th></tr></thead>\n<tbody>\n";
  for (const ScoreEntry& entry : entries) {
    const std::string run = std::to_string(entry.run);
    // Masking comes before escaping, so that it cannot cut a character reference in two. The rank
    // is taken from the entry and the rows keep the order given, so sorting and ties are the
    // caller's to settle.
    page += "<tr><td class=\"rank\">" + std::to_string(entry.rank) + "</td><td class=\"name\">" +
            escapeHtml(maskedName(entry.email)) + "</td><td class=\"score\">" + std::to_string(entry.score) +
            "</td><td class=\"run\"><a href=\"/api/runs/" + run + "/record\" download>record " + run +
            "</a></td></tr>\n";
  }
  page += "</tbody>\n</table>\n</section>\n";
}

}  // namespace

std::string leaderboardPage(const std::vector<ScoreEntry>& allTime, const std::optional<DailyOnPage>& daily,
                            bool linkToGame) {
  std::string page(kHead);
  if (linkToGame) page += "<p><a class=\"play\" href=\"/play/\">Play Rail Charge in your browser</a></p>\n";
  // No daily value leaves the section out altogether; a value with no entries keeps it and shows
  // the invitation instead of a table.
  if (daily) {
    addBoard(page, "daily", "Today's track",
             escapeHtml(daily->day) + " (UTC): the same track for every player, a new one every day.", daily->entries,
             "Nobody has finished today's track yet: be the first.");
  }
  addBoard(page, "all-time", "All time", "The best run of each player.", allTime,
           "No scores yet: be the first on the board.");
  page += kFoot;
  return page;
}

}  // namespace rc::cloud
