#pragma once
// GameService: the online leaderboard of the cloud service, as the game's "game service". It lives
// with the cloud client, beside the frame as a system of the World (it asks again after a failed
// health check at the end of a frame); the engine knows nothing of the service.
//
//   auto* service = world.system<GameService>();
//   service->configure("https://cloud.example", [] { return bearerTokenOrEmpty(); });
//   service->initialise();                            // GET /api/health
//   if (service->isInitialised()) service->loadTop("leaderboard", 50, [](auto board) { ... });
//   service->ReportScore(level, "leaderboard");        // with the player's token; no callback
//   if (auto ticket = service->takeTicket()) { /* the run plays ticket->seed and can be ranked */ }
//   service->loadRun(12, [](const GameService::RunAnswer& answer) { ...answer.run->record... });
//   if (const auto& mine = service->latestReport()) { /* "checking…", ranked or refused */ }
//
// It counts as initialised once the service answered its health check with a status below 400.
// A failed check leaves it uninitialised and asks again by itself, 5 s of game time later, then
// after twice as long each time up to 5 minutes, so a service that comes back is found without a
// press; a later initialise asks at once. Only a verified run is ranked: once online and logged
// in, the service keeps one ticket ready (the id of a run and the seed to play it on), which the
// next run takes as it starts; the report at that run's game over carries the ticket and the run's
// record, and the service replays it before ranking it. A run without a ticket (offline, logged
// out, the ticket still on its way — the run never waits for it) reports nothing. A score is
// reported only with a bearer token and never retried. Once a report is taken, the service asks
// for that run's state (GET /api/runs/{run}) until its verdict is in, 1 s of game time after the
// report and then after twice as long each time up to 30 s, so the game's board and game-over
// card can say "checking…" and then how the run was judged.
// Replies come through the World's HttpClient, on the main thread; nothing is delivered after the
// service is gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace rc {

class HttpClient;
struct HttpReply;

class GameService : public WorldSystem {
 public:
  struct Entry {
    int rank = 0;
    std::string name;
    std::int64_t score = 0;
    /// The verified run that reached the score (0: the service named none; it cannot be watched).
    std::int64_t run = 0;
  };
  struct Board {
    /// The best entries, best first.
    std::vector<Entry> top;
    /// The player's own entry, when a token was sent and the player has one.
    std::optional<Entry> own;
    /// The UTC day of a daily board ("YYYY-MM-DD"; "" for the all-time board).
    std::string day{};
  };
  using BoardDone = std::function<void(std::optional<Board>)>;
  /// A run the service will rank once it replayed it: its id and the seed to play.
  struct Ticket {
    std::int64_t run = 0;
    std::uint64_t seed = 0;
    /// The UTC day ("YYYY-MM-DD") of a ticket of the daily track; "" for the others.
    std::string day{};
  };
  /// Whether DAILY can be played now, and if not, why in a few words ("offline", "log in to play").
  struct Daily {
    bool ready = false;
    std::string why{};
    /// Today's day as the service named it, when ready.
    std::string day{};
  };
  /// What a report carries besides the level: the ticket's run and the run's record.
  struct RunReport {
    std::int64_t run = 0;
    std::string record;
  };
  /// A run as the service holds it (GET /api/runs/{run}).
  struct RunState {
    std::int64_t run = 0;
    /// The service's "ticket", "queued", "checking", "verified" or "refused"; or, for the
    /// player's own latest report as this game knows it, "reporting" (on its way) or "unsent"
    /// (the report failed; `reason` says why).
    std::string state;
    /// The level the game reported (none before a report).
    std::optional<std::int64_t> reportedLevel{};
    /// The level the replay reached (verified runs).
    std::optional<std::int64_t> level{};
    /// Why the run was refused ("" otherwise).
    std::string reason{};
    /// The run's record, as the game reported it.
    std::string record{};
    /// The UTC day of a daily run ("YYYY-MM-DD"; "" for the others).
    std::string day{};

    bool verified() const { return state == "verified"; }
    bool refused() const { return state == "refused"; }
    bool unsent() const { return state == "unsent"; }
    /// No verdict yet: the report is on its way, or the run waits for its replay or is replayed.
    bool pending() const { return !verified() && !refused() && !unsent(); }
    /// Refused because the service replays another simulation version than the record's.
    bool needsUpdate() const { return refused() && reason.find("update the game") != std::string::npos; }
  };
  /// The answer to loadRun: the run, or why there is none.
  struct RunAnswer {
    enum class Outcome { Found, NoSuchRun, Unreachable, Unreadable };
    Outcome outcome = Outcome::Unreachable;
    std::optional<RunState> run{};
    /// What failed, for a message ("status 503", "Connection refused", ...).
    std::string detail{};
  };
  using RunDone = std::function<void(const RunAnswer&)>;
  /// Where the requests to watch a run and to leave the watched run go: the application plays
  /// a run back in its own way. `watch` answers "" when the run is about to play, else why not.
  struct WatchHooks {
    std::function<std::string(const RunState& run, const std::string& player)> watch{};
    std::function<void()> leave{};
  };

  /// Calls go through `http`, which must outlive this service.
  explicit GameService(HttpClient& http);
  ~GameService() override;

  /// The service's address (scheme and host, no trailing slash; "" switches the service off) and
  /// where the player's bearer token comes from ("" while logged out).
  void configure(std::string baseUrl, std::function<std::string()> bearer);
  /// The name shown by the services status text.
  static constexpr const char* kName = "rail-cloud";

  bool isInitialised() const { return initialised_; }
  /// Sends the health check unless one is on its way or the service is already initialised.
  void initialise();
  /// Reports `score` to the leaderboard `board` with the player's token and the current run's
  /// report; nothing without a token or a report (the run had no ticket).
  void ReportScore(std::int64_t score, std::string_view board);
  /// The ticket kept ready for the next run (another is asked for at once); none when there is
  /// none yet, or it was fetched for another login or too long ago. After playDaily, the ticket
  /// of today's daily track instead.
  std::optional<Ticket> takeTicket();
  /// Whether a run on today's daily track can start now (a daily ticket is kept ready too).
  Daily daily() const;
  /// The next run takes the daily ticket; false (nothing changes) when daily() is not ready.
  bool playDaily();
  /// True while the current run plays on today's daily ticket.
  bool playingDaily() const { return playingDaily_; }
  /// Where ReportScore finds the current run's report (none: the run had no ticket).
  void setRunReport(std::function<std::optional<RunReport>()> report) { runReport_ = std::move(report); }
  /// Fetches the best `limit` entries of `board` (and the player's own with a token); `done` gets
  /// std::nullopt when the service could not be reached or answered something unreadable. For
  /// the "daily" board, `day` ("YYYY-MM-DD") asks for that day's instead of today's.
  void loadTop(std::string_view board, int limit, BoardDone done, std::string_view day = {});

  /// Fetches the run `run` with its state and record; `done` runs once, on the main thread.
  void loadRun(std::int64_t run, RunDone done);
  /// Sets (or, with {}, clears) where watching a run goes.
  void setWatchHooks(WatchHooks hooks) { watchHooks_ = std::move(hooks); }
  /// True when a run can be watched here (the application set its hooks).
  bool canWatch() const { return static_cast<bool>(watchHooks_.watch); }
  /// Plays `run` back (a verified run with its record; `player` the name the board shows): ""
  /// when it is about to play, else why not.
  std::string watch(const RunState& run, const std::string& player);
  /// Ends the watched run (nothing when none is watched).
  void leaveWatch();
  /// The player's latest reported run as last heard (its state "queued" until the service's
  /// first answer); none before the first report of this game.
  const std::optional<RunState>& latestReport() const { return latest_; }
  /// Reports sent by this game so far (a screen notes it to tell its own run's report from older ones).
  int reportsSent() const { return reportsSent_; }

  /// Reads a leaderboard reply: {"entries":[{"rank","name","score"}…], "me":{…} or null}; none when
  /// it is not of that shape. An entry whose rank (1 and up) or score (0 and up) is no whole number
  /// up to 2^31 - 1, or that lacks its name, is dropped with one warning; a missing or malformed
  /// `run` leaves the entry without one.
  static std::optional<Board> parseBoard(std::string_view json);
  /// Reads a run reply: {"run", "state", "reported_level", "level"?, "reason"?, "record", "day"?};
  /// none when it is not of that shape (no positive run id, no state, a record that is no text).
  static std::optional<RunState> parseRun(std::string_view json);

  /// Asks again once a failed check's wait is over; keeps a ticket ready while online and logged in.
  void onFrameEnd(World& world) override;

  /// The wait after the first failed check, and the longest one, in seconds of game time.
  static constexpr double kFirstRetrySeconds = 5;
  static constexpr double kLongestRetrySeconds = 300;
  /// A ticket older than this is dropped unused (the service keeps them 6 hours).
  static constexpr double kTicketSeconds = 5 * 3600;
  /// The wait after a ticket could not be had.
  static constexpr double kTicketRetrySeconds = 30;
  /// The first wait for the verdict of a reported run, and the longest, in seconds of game time.
  static constexpr double kFirstVerdictPollSeconds = 1;
  static constexpr double kLongestVerdictPollSeconds = 30;

 private:
  std::string bearer() const;
  void checked(const HttpReply& reply);
  // A ticket kept ready: the ordinary one, or the daily track's.
  struct TicketSlot {
    std::optional<Ticket> ticket{};
    std::string token{};  // the login it was fetched with
    double at = 0;        // game time it came
    bool asking = false;
    double retryAt = 0;
  };
  void askTicket(TicketSlot& slot);
  void ticketAnswered(TicketSlot& slot, const HttpReply& reply, const std::string& token);
  void reported(std::int64_t run, const HttpReply& reply);
  void pollVerdict();
  void verdictAnswered(const RunAnswer& answer);

  HttpClient& http_;
  std::string baseUrl_;
  std::function<std::string()> bearer_;
  bool initialised_ = false;
  bool checking_ = false;
  double now_ = 0;            // game time at the end of the last frame
  double retryAt_ = -1;       // when to ask again; negative: not waiting to
  double retryWait_ = kFirstRetrySeconds;
  TicketSlot ordinary_;
  TicketSlot daily_;
  bool dailyNext_ = false;     // the next run takes the daily ticket
  bool playingDaily_ = false;  // the current run took one
  std::function<std::optional<RunReport>()> runReport_;
  std::optional<RunState> latest_;
  WatchHooks watchHooks_;
  int reportsSent_ = 0;
  double pollAt_ = -1;  // when to ask for the latest report's verdict; negative: not waiting to
  double pollWait_ = kFirstVerdictPollSeconds;
  bool polling_ = false;
  // Replies hold this, not the service: a reply that comes after the service is gone is dropped.
  std::shared_ptr<GameService*> self_;
};

}  // namespace rc
