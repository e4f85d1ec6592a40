#pragma once
// LeaderboardScreen: the online leaderboard drawn by the game — the best 50 with rank, name and
// score, the player's own entry highlighted, and the player's own best from the save file when the
// board cannot be loaded or the player is not logged in.
//
//   leaderboardButton.onClick.attach(&game, &GameController::goToLeaderboards);   // opens it
//   closeButton.onClick.attach(&screen, &LeaderboardScreen::Close);
//
// A scene singleton; its fields are set by the scene. Each Show asks the game service again; a
// reply for an earlier Show, or one that comes after the screen is gone, is dropped. The board
// holds verified runs only; the player's latest report has a line of its own ("checking…" until
// its verdict, then ranked or why not), and a verdict that makes it ranked while the screen is
// open reads the board again, so the run appears on it. Where the game can play runs back, each
// entry's ▶ fetches its run and hands it to the game service to watch; what stops it (the run
// is gone, the network, another version of the game) shows on the status line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Singleton.h"
#include "services/cloud/GameService.h"

namespace rc {

class Button;
class Image;
class Text;

class LeaderboardScreen : public SceneSingleton<LeaderboardScreen> {
 public:
  /// The screen's root, shown by Show and hidden by Close.
  Handle<GameObject> panel;
  /// One rank, name and score text per row, best first (all three lists equally long).
  std::vector<Handle<Text>> ranks, names, scores;
  /// Per row, the plate shown behind the player's own entry (may be empty).
  std::vector<Handle<Image>> marks;
  /// Per row, the button that watches its run, shown for entries with a run (may be empty).
  std::vector<Handle<GameObject>> watches;
  /// "Loading…" or why the board is missing.
  Handle<Text> status;
  /// The player's own rank, or own best.
  Handle<Text> own;
  /// How the player's latest report was judged (RunVerdictText::line); "" before any report.
  Handle<Text> latest;
  /// Entries asked for.
  int limit = 50;
  /// The three boards: every player's best verified run, and the daily track's of today and of
  /// yesterday (the best verified run of each player on that UTC day).
  enum class View { AllTime, Today, Yesterday };
  /// The title, which names the board shown.
  Handle<Text> title;
  /// The tab of each board, in View order (may be empty); the one shown stands out.
  std::vector<Handle<Button>> tabs;

  /// Opens the screen on the board last chosen (at first the all-time one).
  void Show();
  /// Shows `view`'s board (the screen opens if it was closed).
  void showView(View view);
  void Close();
  /// The rows and the player's line for `board` (std::nullopt: the board could not be loaded).
  void showBoard(const std::optional<GameService::Board>& board);
  /// Fetches the run of row `row` (0 is the best) and has the game service play it back.
  void watchRow(int row);

 protected:
  void awake() override { claimInstance(); }
  void update() override;

 private:
  void load();
  void clearRows();
  void watchAnswered(const GameService::RunAnswer& answer);
  void showOwnBest(const char* why);
  void showOwnLine(const GameService::Board& board);
  void markView();

  int request_ = 0;
  View view_ = View::AllTime;
  std::string today_;     // today's UTC day as the service last named it ("" until it did)
  std::string askedDay_;  // the daily board's day last asked for ("": today's)
  std::vector<std::int64_t> rowRuns_;  // the run of each row shown (0: none)
  std::string watchedPlayer_;          // the name of the row whose run is being fetched
  int rankedReport_ = -1;  // the report (by count) whose verified run the board last asked for holds
};

}  // namespace rc
