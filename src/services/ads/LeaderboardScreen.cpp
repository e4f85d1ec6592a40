/*
 * Fetches a leaderboard through the game service and writes it into the row texts the scene
 * supplies. Show and showView clear the screen and call load; the reply comes back through
 * showBoard, which fills the rows and the player's own line. A press on a row goes through
 * watchRow to watchAnswered, which hands the fetched run to the service. Both kinds of request
 * share the counter request_, and a reply counts only while its number is still the latest. update
 * follows the player's latest report and loads again once it is verified.
 */
#include "services/ads/LeaderboardScreen.h"

#include <cmath>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "services/ads/RunVerdictText.h"
#include "services/cloud/CloudHandler.h"
#include "shared/CloudWire.h"

namespace rc {
namespace {

namespace wire = shared::wire;

const Color kRowColour = Color::kWhite;
const Color kOwnColour{1.0f, 0.83f, 0.16f, 1.0f};
// The tabs' labels are white: the chosen tab is a bright blue, the others a muted grey.
const Color kTabColour{0.33f, 0.36f, 0.45f, 1.0f};
const Color kChosenTabColour{0.33f, 0.32f, 0.93f, 1.0f};
constexpr const char* kDailyBoard = "daily";

// The UTC day before `day` ("YYYY-MM-DD"), in the proleptic Gregorian calendar.
std::string previousDay(const std::string& day) {
  // Steps back one day and borrows from the month and year where needed: "2024-03-01" gives date
  // 0, so month 2 of a leap year, "2024-02-29"; "2025-01-01" gives "2024-12-31". Text that does
  // not parse gives "", which load treats as no particular day.
  int year = 0, month = 0, date = 0;
  if (std::sscanf(day.c_str(), "%4d-%2d-%2d", &year, &month, &date) != 3) return {};
  if (--date == 0) {
    if (--month == 0) {
      month = 12;
      --year;
    }
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    date = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
  }
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, date);
  return text;
}

// Sets the colour along with the text, so a line once drawn in the player's colour turns white
// again when cleared.
void setText(const Handle<Text>& text, const std::string& value, Color colour = kRowColour) {
  if (Text* t = text.get()) {
    t->text = value;
    t->color = colour;
  }
}

long ownBest() {
  const ProgressHandler* store = ProgressHandler::inst();
  return store ? std::lround(store->maxScore) : 0;
}

bool loggedIn() {
  const CloudHandler* cloud = CloudHandler::inst();
  return cloud && cloud->HasApiToken();
}

}  // namespace

void LeaderboardScreen::Show() {
  if (GameObject* root = panel.get()) root->setActive(true);
  clearRows();
  markView();
  setText(status, "Loading the leaderboard...");
  setText(own, "");
  load();
}

void LeaderboardScreen::showView(View view) {
  view_ = view;
  Show();
}

// The title names the board; its tab stands out from the other two.
void LeaderboardScreen::markView() {
  // Indexed by the value of View, so the titles must stay in the order of that enum, as must the
  // tabs.
  static const char* const kTitles[] = {"LEADERBOARD", "TODAY'S TRACK", "YESTERDAY'S TRACK"};
  const auto shown = static_cast<std::size_t>(view_);
  setText(title, kTitles[shown], kOwnColour);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (Button* tab = tabs[i].get()) tab->color = i == shown ? kChosenTabColour : kTabColour;
  }
}

void LeaderboardScreen::update() {
  const GameObject* root = panel.get();
  const auto* service = gameObject().world().system<GameService>();
  if (!root || !root->activeSelf() || !service) return;
  const std::optional<GameService::RunState>& mine = service->latestReport();
  setText(latest, mine ? RunVerdictText::line(*mine) : std::string(), kOwnColour);
  // load stores the report count in rankedReport_, so a verified report triggers one reload and
  // not one per frame.
  if (mine && mine->verified() && rankedReport_ != service->reportsSent()) load();
}

void LeaderboardScreen::load() {
  // Taking a new number makes every reply still under way out of date.
  const int asked = ++request_;
  auto* service = gameObject().world().system<GameService>();
  const bool ranked = service && service->latestReport() && service->latestReport()->verified();
  // With no verified report this is -1, so a verdict that arrives later differs from it and update
  // reads the board again.
  rankedReport_ = ranked ? service->reportsSent() : -1;
  if (!service) {
    showBoard(std::nullopt);
    return;
  }
  // The reply may come after the screen is destroyed; the handle then yields null, where a
  // captured this would dangle.
  Handle<LeaderboardScreen> self(this);
  auto shown = [self, asked](std::optional<GameService::Board> board) {
    LeaderboardScreen* screen = self.get();
    if (screen && screen->request_ == asked) screen->showBoard(board);
  };
  if (view_ == View::AllTime) return service->loadTop(wire::kLeaderboardName, limit, std::move(shown));
  if (today_.empty()) today_ = service->daily().day;
  // Yesterday is the day before the service's today; until that is known, today's board names it.
  askedDay_ = view_ == View::Yesterday && !today_.empty() ? previousDay(today_) : std::string();
  service->loadTop(kDailyBoard, limit, std::move(shown), askedDay_);
}

void LeaderboardScreen::Close() {
  // A reply that arrives after closing no longer matches and is dropped, so a run being fetched
  // does not start.
  ++request_;
  if (GameObject* root = panel.get()) root->setActive(false);
}

void LeaderboardScreen::clearRows() {
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    setText(ranks[i], "");
    setText(names[i], "");
    setText(scores[i], "");
  }
  for (const Handle<Image>& mark : marks) {
    if (Image* plate = mark.get()) plate->gameObject().setActive(false);
  }
  for (const Handle<GameObject>& button : watches) {
    if (GameObject* watch = button.get()) watch->setActive(false);
  }
  // Sized like ranks, because showBoard writes rowRuns_ for each row it fills; 0 means there is no
  // run to watch.
  rowRuns_.assign(ranks.size(), 0);
}

void LeaderboardScreen::showOwnBest(const char* why) {
  setText(own, "YOUR BEST: " + std::to_string(ownBest()) + why, kOwnColour);
}

void LeaderboardScreen::showBoard(const std::optional<GameService::Board>& board) {
  clearRows();
  if (!board) {
    setText(status, "The leaderboard could not be loaded. Are you online?");
    showOwnBest("");
    return;
  }
  // A daily reply to a request without a day tells which day is today. For Yesterday the board
  // just received is therefore the wrong one: with "2025-03-01" now known, load runs again and
  // asks for "2025-02-28".
  if (view_ != View::AllTime && askedDay_.empty() && !board->day.empty()) {
    today_ = board->day;
    if (view_ == View::Yesterday) return load();
  }
  const bool daily = view_ != View::AllTime;
  setText(status, board->top.empty()     ? (daily ? "Nobody has played this track yet." : "Nobody is on the leaderboard yet.")
                  : daily && !board->day.empty() ? "the best run of each player on " + board->day + " (UTC)"
                                                 : std::string());
  // 0 stands for no own entry, so ranks counted from 1 highlight no row.
  const int ownRank = board->own ? board->own->rank : 0;
  const auto* service = gameObject().world().system<GameService>();
  const bool watchable = service && service->canWatch();
  // Entries beyond the rows of the scene are left out: 50 entries on 20 rows show the first 20.
  const std::size_t rows = std::min(board->top.size(), ranks.size());
  for (std::size_t i = 0; i < rows; ++i) {
    const GameService::Entry& entry = board->top[i];
    const Color colour = entry.rank == ownRank ? kOwnColour : kRowColour;
    setText(ranks[i], std::to_string(entry.rank) + ".", colour);
    setText(names[i], entry.name, colour);
    setText(scores[i], std::to_string(entry.score), colour);
    // marks and watches may be shorter than ranks or empty, hence the check of i before each
    // access.
    if (Image* plate = i < marks.size() ? marks[i].get() : nullptr) plate->gameObject().setActive(entry.rank == ownRank);
    rowRuns_[i] = entry.run;
    if (GameObject* watch = i < watches.size() ? watches[i].get() : nullptr) watch->setActive(entry.run > 0 && watchable);
  }
  showOwnLine(*board);
}

// An entry on the board wins; otherwise the daily boards say why there is none, and the all-time
// board falls back on the best score from the local progress.
void LeaderboardScreen::showOwnLine(const GameService::Board& board) {
  if (board.own) {
    setText(own, "YOU: #" + std::to_string(board.own->rank) + "   BEST " + std::to_string(board.own->score),
            kOwnColour);
  } else if (view_ != View::AllTime) {
    setText(own, loggedIn() ? "YOU ARE NOT ON THIS TRACK'S BOARD" : "LOG IN TO PLAY THE DAILY TRACK", kOwnColour);
  } else if (loggedIn()) {
    showOwnBest("  (not on the board yet)");
  } else {
    showOwnBest("  (log in to join the board)");
  }
}

void LeaderboardScreen::watchRow(int row) {
  // A negative row, one past the end and one without a run all become 0, which ends the call
  // below.
  const std::int64_t run = row >= 0 && static_cast<std::size_t>(row) < rowRuns_.size() ? rowRuns_[row] : 0;
  auto* service = gameObject().world().system<GameService>();
  if (run == 0 || !service) return;
  setText(status, "Loading the run...");
  const Text* name = static_cast<std::size_t>(row) < names.size() ? names[row].get() : nullptr;
  // Copied now, since a reload may clear or refill the rows before the run arrives.
  watchedPlayer_ = name ? name->text : std::string();
  // Shares the counter with load, so a board reply still pending is dropped, and a later load
  // drops this run's answer.
  const int asked = ++request_;
  Handle<LeaderboardScreen> self(this);
  service->loadRun(run, [self, asked](const GameService::RunAnswer& answer) {
    LeaderboardScreen* screen = self.get();
    if (screen && screen->request_ == asked) screen->watchAnswered(answer);
  });
}

void LeaderboardScreen::watchAnswered(const GameService::RunAnswer& answer) {
  using Outcome = GameService::RunAnswer::Outcome;
  if (answer.outcome == Outcome::NoSuchRun) return setText(status, "That run is no longer on the service.");
  // Past this line the outcome is Found, the only case in which answer.run is read.
  if (answer.outcome != Outcome::Found) return setText(status, "The run could not be loaded. Are you online?");
  auto* service = gameObject().world().system<GameService>();
  // An empty string means the service accepted the run; anything else is the reason it did not.
  const std::string why = service ? service->watch(*answer.run, watchedPlayer_) : "no game service";
  if (why.empty()) return setText(status, "Starting the run...");
  log::warn("Leaderboard: run {} cannot be watched: {}", answer.run->run, why);
  // Matches the wording of the service's reason, so changing that phrase there would lose the
  // update hint here.
  setText(status, why.find("update the game") != std::string::npos ? "That run needs a newer game: update the game."
                                                                    : "That run cannot be watched here.");
}

}  // namespace rc
