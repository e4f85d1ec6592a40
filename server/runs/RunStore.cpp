/*
 * Moves a run through its states in the `runs` table: issue adds a ticket, report queues it, claim
 * hands it to a worker, and finish or release ends the claim. The version column ties these
 * together: report and claim raise it, while finish and release write only when it still equals
 * the claimed one. A verified run raises the account's scores in the same write as its verdict.
 * Daily levels live in `daily_scores`, and the day's RankTree is moved with them so that ranks can
 * be read from it.
 */
#include "runs/RunStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "store/RankTree.h"

namespace rc::cloud {
namespace {

struct Standing {
  std::int64_t coins = 0;
  std::int64_t best = 0;
};

// What the account's stored snapshot holds (none stored: a new player's nothing).
Standing standingOf(SqlConnection& sql, std::int64_t account) {
  const SqlRows rows = sql.run("SELECT content FROM snapshots WHERE account_id = $1", {account});
  if (rows.empty()) return {};
  // The parse is told not to throw: broken JSON yields a discarded value, which is no object and
  // so counts as zeros.
  const nlohmann::json content = nlohmann::json::parse(rows.front().text(0), nullptr, false);
  if (!content.is_object()) return {};
  const auto coins = content.find("coins");
  const auto best = content.find("maxScore");
  // Reading through a double takes whole and fractional numbers alike, and the cast drops the
  // fraction: 12.9 becomes 12. A missing or non-number member counts as 0.
  return {coins != content.end() && coins->is_number() ? static_cast<std::int64_t>(coins->get<double>()) : 0,
          best != content.end() && best->is_number() ? static_cast<std::int64_t>(best->get<double>()) : 0};
}

std::optional<std::int64_t> optionalInteger(const SqlRow& row, std::size_t column) {
  if (!row.cells[column]) return std::nullopt;
  return row.integer(column);
}

SqlValue optionalText(const std::optional<std::string>& text) {
  return text ? SqlValue(std::string_view(*text)) : SqlValue(nullptr);
}

// Seeds are kept as the signed 64-bit integers both databases store; the bits are the seed's.
std::int64_t storedSeed(std::uint64_t seed) { return static_cast<std::int64_t>(seed); }
std::uint64_t seedOf(std::int64_t stored) { return static_cast<std::uint64_t>(stored); }

}  // namespace

RunTicket RunStore::issue(std::int64_t account, std::uint64_t seed, std::int64_t now, std::int64_t expires,
                          const std::optional<std::string>& day) {
  RunTicket ticket{.seed = seed, .expires = expires, .day = day};
  db_.write([&](SqlConnection& sql) {
    // Read in the same write as the insert, so the ticket notes what the account held when it was
    // issued.
    const Standing held = standingOf(sql, account);
    const SqlRows rows = sql.run(
        "INSERT INTO runs (account_id, seed, allowed_coins, allowed_best, issued_at, expires_at, state, day) "
        "VALUES ($1, $2, $3, $4, $5, $6, 'ticket', $7) RETURNING id",
        {account, storedSeed(seed), held.coins, held.best, now, expires, optionalText(day)});
    ticket.run = rows.front().integer(0);
  });
  return ticket;
}

ReportResult RunStore::report(std::int64_t account, std::int64_t run, std::int64_t level, const std::string& record,
                              std::int64_t now) {
  ReportResult result;
  const bool postgres = db_.dialect() == SqlDialect::Postgres;
  db_.write([&](SqlConnection& sql) {
    // On PostgreSQL the row stays locked until the write ends, so two reports of one run are
    // judged one after the other, the second against what the first stored.
    const SqlRows rows = sql.run(std::string("SELECT account_id, state, expires_at, record, reported_level FROM runs "
                                             "WHERE id = $1") +
                                     (postgres ? " FOR UPDATE" : ""),
                                 {run});
    if (rows.empty()) {
      result = {404, "There is no such run."};
      return;
    }
    const SqlRow& row = rows.front();
    const std::string& state = row.text(1);
    // The first failing check decides the answer. The ticket is expired from its expiry second on,
    // for a continued run too. Past the "ticket" state a record is stored, so cells[3] can be
    // read; the new record must start with it and be longer, at no lower level. With "ab" stored
    // at level 3, "abc" at level 3 is queued, while "ab" again, or "abc" at level 2, gets 409.
    if (row.integer(0) != account) {
      result = {403, "This run belongs to another account."};
    } else if (row.integer(2) <= now) {
      result = {410, "The run's ticket has expired."};
    } else if (state != "ticket" &&
               (!record.starts_with(*row.cells[3]) || level < row.integer(4) || record.size() == row.cells[3]->size())) {
      result = {409, "This run was reported already; a ticket is used once."};
    }
    if (result.status != 202) return;
    // Clearing the old verdict and raising the version makes a continued run count as new: a
    // worker still checking the earlier record no longer matches the row.
    sql.run(
        "UPDATE runs SET state = 'queued', reported_level = $2, record = $3, reported_at = $4, level = NULL, "
        "reason = NULL, taken_at = NULL, version = version + 1 WHERE id = $1",
        {run, level, record, now});
  });
  return result;
}

std::optional<ClaimedRun> RunStore::claim(std::int64_t now, std::int64_t staleBefore, const std::string& worker) {
  const std::string skipLocked = db_.dialect() == SqlDialect::Postgres ? " FOR UPDATE SKIP LOCKED" : "";
  // An idle worker only reads: on SQLite a write, even one that changes nothing, waits for and
  // holds the database's one write lock, which the accounts' requests need.
  bool waiting = false;
  db_.read([&](SqlConnection& sql) {
    waiting = !sql.run("SELECT 1 FROM runs WHERE state = 'queued' OR (state = 'checking' AND taken_at < $1) LIMIT 1",
                       {staleBefore})
                   .empty();
  });
  if (!waiting) return std::nullopt;
  std::optional<ClaimedRun> claimed;
  db_.write([&](SqlConnection& sql) {
    // Choosing and marking the row in one statement keeps two workers from taking the same run.
    // RETURNING gives the values after the update, so the version handed out is the one finish
    // must match.
    const SqlRows rows = sql.run(
        "UPDATE runs SET state = 'checking', taken_at = $1, taken_by = $3, attempts = attempts + 1, "
        "version = version + 1 "
        "WHERE id = (SELECT id FROM runs WHERE state = 'queued' OR (state = 'checking' AND taken_at < $2) "
        "ORDER BY reported_at, id LIMIT 1" +
            skipLocked +
            ") RETURNING id, version, attempts, seed, allowed_coins, allowed_best, reported_level, record, account_id, "
            "day",
        {now, staleBefore, worker});
    // Another worker may have taken the run since the read above.
    if (rows.empty()) return;
    const SqlRow& row = rows.front();
    // The game uploads its progress at every game over, after the ticket for the next run was
    // issued: the coins the account holds by now count too.
    const std::int64_t coinsNow = standingOf(sql, row.integer(8)).coins;
    // The higher coin count is allowed: 100 at issue and 140 now gives 140, while 100 at issue and
    // 60 now still gives 100. The best level stays as it was at issue.
    claimed = ClaimedRun{.run = row.integer(0),
                         .version = row.integer(1),
                         .attempts = row.integer(2),
                         .seed = seedOf(row.integer(3)),
                         .allowedCoins = std::max(row.integer(4), coinsNow),
                         .allowedBest = row.integer(5),
                         .reportedLevel = row.integer(6),
                         .record = row.text(7),
                         .day = row.cells[9]};
  });
  return claimed;
}

bool RunStore::finish(const ClaimedRun& run, const RunVerdict& verdict, std::int64_t nowMs) {
  bool written = false;
  db_.write([&](SqlConnection& sql) {
    // A verdict that comes too late is dropped: claimed at version 2 and reported again at 3, the
    // update matches no row and finish returns false.
    const SqlRows rows = sql.run(
        "UPDATE runs SET state = $3, level = $4, reason = $5, taken_at = NULL "
        "WHERE id = $1 AND version = $2 AND state = 'checking' RETURNING account_id",
        {run.run, run.version, verdict.verified ? "verified" : "refused",
         verdict.verified ? SqlValue(verdict.level) : SqlValue(nullptr),
         verdict.verified ? SqlValue(nullptr) : SqlValue(std::string_view(verdict.reason))});
    written = !rows.empty();
    if (!written || !verdict.verified) return;
    const std::int64_t account = rows.front().integer(0);
    CloudStore::raiseScore(sql, account, verdict.level, nowMs, run.run);
    if (run.day) raiseDailyScore(sql, account, *run.day, verdict.level, nowMs, run.run);
  });
  return written;
}

// reported_at is left alone, so the run keeps its place in claim's order, and the attempt stays
// counted. If the run was reported or claimed again meanwhile, nothing changes.
void RunStore::release(const ClaimedRun& run) {
  db_.write([&](SqlConnection& sql) {
    sql.run("UPDATE runs SET state = 'queued', taken_at = NULL WHERE id = $1 AND version = $2 AND state = 'checking'",
            {run.run, run.version});
  });
}

std::optional<RunState> RunStore::state(std::int64_t run) {
  std::optional<RunState> found;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows =
        sql.run("SELECT state, reported_level, level, reason, record, day FROM runs WHERE id = $1", {run});
    if (rows.empty()) return;
    const SqlRow& row = rows.front();
    found = RunState{.run = run,
                     .state = row.text(0),
                     .reportedLevel = optionalInteger(row, 1),
                     .level = optionalInteger(row, 2),
                     .reason = row.cells[3].value_or(""),
                     .record = row.cells[4].value_or(""),
                     .day = row.cells[5]};
  });
  return found;
}

void RunStore::raiseDailyScore(SqlConnection& sql, std::int64_t account, const std::string& day, std::int64_t level,
                               std::int64_t reachedMs, std::int64_t run) {
  // Read before the upsert, which would overwrite the old level that the rank tree needs below.
  const SqlRows before = sql.run("SELECT level FROM daily_scores WHERE day = $1 AND account_id = $2", {day, account});
  const SqlRows raised = sql.run(
      "INSERT INTO daily_scores (day, account_id, level, reached_at, run_id) VALUES ($1, $2, $3, $4, $5) "
      "ON CONFLICT (day, account_id) DO UPDATE SET level = excluded.level, reached_at = excluded.reached_at, "
      "run_id = excluded.run_id WHERE excluded.level > daily_scores.level RETURNING level",
      {day, account, level, reachedMs, run});
  // No row back means the stored level was equal or higher, so the tree must not move.
  if (raised.empty()) return;
  // One entry is added at the new level and one taken away at the old: going from 5 to 7 gives {7,
  // 1} and {5, -1}, and a first score of 7 only {7, 1}.
  std::vector<std::pair<std::int64_t, std::int64_t>> changes = {{level, 1}};
  if (!before.empty()) changes.emplace_back(before.front().integer(0), -1);
  RankTree::ofDay(day).move(sql, changes);
}

// Seeds are kept as the signed 64-bit integers both databases store; the bits are the seed's.
std::int64_t storedSeed(std::uint64_t seed) { return static_cast<std::int64_t>(seed); }
std::uint64_t seedOf(std::int64_t stored) { return static_cast<std::uint64_t>(stored); }

std::vector<ScoreEntry> RunStore::dailyTop(const std::string& day, std::int64_t limit) {
  std::vector<ScoreEntry> entries;
  db_.read([&](SqlConnection& sql) {
    entries = CloudStore::rankedEntries(sql.run(
        "SELECT a.email, d.level, d.run_id FROM daily_scores d JOIN accounts a ON a.id = d.account_id "
        "WHERE d.day = $1 ORDER BY d.level DESC, d.reached_at, d.account_id LIMIT $2",
        {day, limit}));
  });
  return entries;
}

std::optional<ScoreEntry> RunStore::dailyScoreOf(std::int64_t account, const std::string& day) {
  std::optional<ScoreEntry> entry;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows = sql.run(
        "SELECT a.email, d.level, d.run_id FROM daily_scores d JOIN accounts a ON a.id = d.account_id "
        "WHERE d.day = $1 AND d.account_id = $2",
        {day, account});
    if (rows.empty()) return;
    const std::int64_t level = rows.front().integer(1);
    // The rank comes from the day's tree, in the same read as the level, so the board need not be
    // listed to place one account.
    entry = ScoreEntry{RankTree::ofDay(day).rank(sql, level), rows.front().text(0), level, rows.front().integer(2)};
  });
  return entry;
}

}  // namespace rc::cloud
