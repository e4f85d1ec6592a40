#pragma once
// Verified runs in the service's database: tickets, reports, the verification queue and verdicts,
// all in one table `runs`, a row per ticket. A ticket (state "ticket") names the seed to play and
// what the account's stored snapshot held when it was issued; a report makes it "queued" with the
// level and the record; a verifier worker takes it ("checking"), and the verdict makes it
// "verified" — its level goes into `scores`, the board, and for a run of the daily track also into
// `daily_scores`, that day's board — or "refused" with the reason.
//
//   RunStore runs(database);
//   RunTicket ticket = runs.issue(account, seed, now, now + 6 * 3600);          // or with a day: daily
//   ReportResult result = runs.report(account, ticket.run, 7, record, now);
//   if (std::optional<ClaimedRun> run = runs.claim(now, now - 120, "host:42")) runs.finish(*run, verdict, nowMs);
//
// A worker that dies mid-replay leaves its run "checking": once its lease is older than the
// stale time, another worker takes it again (FOR UPDATE SKIP LOCKED on PostgreSQL, so workers of
// several instances never take the same row; SQLite's single writer does the same). Every claim
// counts an attempt and raises the row's version; a verdict is written only for the version it
// was claimed at, so a run reported again meanwhile is checked again rather than judged by an
// older record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "store/CloudStore.h"
#include "store/SqlDatabase.h"

namespace rc::cloud {

struct RunTicket {
  std::int64_t run = 0;
  std::uint64_t seed = 0;
  std::int64_t expires = 0;
  std::optional<std::string> day;  ///< the daily track's day ("YYYY-MM-DD") the run plays for
};

/// What a report found: `status` 202 when queued, else the refusal's status and message.
struct ReportResult {
  int status = 202;
  std::string message;
};

/// A queued run a worker took, with what its verdict is checked against.
struct ClaimedRun {
  std::int64_t run = 0;
  std::int64_t version = 0;
  std::int64_t attempts = 0;
  std::uint64_t seed = 0;
  std::int64_t allowedCoins = 0;  ///< the most coins the account's snapshot held since the ticket was issued
  std::int64_t allowedBest = 0;   ///< and its best level
  std::int64_t reportedLevel = 0;
  std::string record;
  std::optional<std::string> day;  ///< the daily track's day of its ticket
};

struct RunVerdict {
  bool verified = false;
  std::int64_t level = 0;
  std::string reason;  ///< why it was refused
};

/// A run as `GET /api/runs/{run}` shows it.
struct RunState {
  std::int64_t run = 0;
  std::string state;  ///< ticket, queued, checking, verified, refused
  std::optional<std::int64_t> reportedLevel;
  std::optional<std::int64_t> level;
  std::string reason;
  std::string record;
  std::optional<std::string> day;
};

class RunStore {
 public:
  explicit RunStore(SqlDatabase& database) : db_(database) {}

  /// A ticket for `account` to play `seed`, noting the snapshot's coins and best level now; with
  /// `day`, a run of that day's daily track, which stands on that day's board however late it is
  /// reported.
  RunTicket issue(std::int64_t account, std::uint64_t seed, std::int64_t now, std::int64_t expires,
                  const std::optional<std::string>& day = std::nullopt);
  /// Queues the account's report of `run`: its ticket, unused and unexpired, or the same run
  /// reported again after a continue (its record goes on from the one reported before).
  ReportResult report(std::int64_t account, std::int64_t run, std::int64_t level, const std::string& record,
                      std::int64_t now);
  /// Takes the oldest queued run, or one whose worker took it before `staleBefore` and never
  /// answered, for `worker` (its instance, "host:pid", kept with the run while it is checked).
  std::optional<ClaimedRun> claim(std::int64_t now, std::int64_t staleBefore, const std::string& worker);
  /// Writes the verdict of the run as claimed (nothing when it was reported again meanwhile);
  /// a verified level becomes the account's score when it beats it (CloudStore::raiseScore, which
  /// keeps the rank tree), and for a daily run its score of that day when it beats that. True
  /// when written.
  bool finish(const ClaimedRun& run, const RunVerdict& verdict, std::int64_t nowMs);
  /// Puts the run back in the queue (its verifier could not run), for the next worker.
  void release(const ClaimedRun& run);
  std::optional<RunState> state(std::int64_t run);

  /// Inside a write: keeps the higher of the account's level of `day` and `level` (an equal level
  /// keeps the run that reached it first), as `finish` does for a verified daily run.
  static void raiseDailyScore(SqlConnection& sql, std::int64_t account, const std::string& day, std::int64_t level,
                              std::int64_t reachedMs, std::int64_t run);

  /// The best levels of `day`'s daily track, highest first; equal levels in the order they were
  /// reached (ranked), with competition ranks as on the all-time board.
  std::vector<ScoreEntry> dailyTop(const std::string& day, std::int64_t limit);
  /// The account's entry on `day`'s board.
  std::optional<ScoreEntry> dailyScoreOf(std::int64_t account, const std::string& day);

 private:
  SqlDatabase& db_;
};

}  // namespace rc::cloud
