#include "store/Schema.h"

namespace rc::cloud {
namespace {

// The one type the two backends spell differently: an automatic 64-bit row id.
std::string withRowId(std::string statement, SqlDialect dialect) {
  const std::string marker = "{row id}";
  // SQLite needs exactly this spelling to make the column its automatic row id. For it, "id {row
  // id}, email" becomes "id INTEGER PRIMARY KEY, email". Only the first marker in a statement is
  // replaced; text without one passes unchanged.
  const std::string type =
      dialect == SqlDialect::Sqlite ? "INTEGER PRIMARY KEY" : "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
  if (const auto at = statement.find(marker); at != std::string::npos) statement.replace(at, marker.size(), type);
  return statement;
}

}  // namespace

std::vector<std::vector<std::string>> schemaMigrations(SqlDialect dialect) {
  const std::vector<std::vector<std::string>> migrations = {
      {
          "CREATE TABLE accounts (id {row id}, email TEXT NOT NULL UNIQUE, password_hash TEXT NOT NULL, "
          "created_at BIGINT NOT NULL)",
          "CREATE TABLE tokens (token_hash TEXT PRIMARY KEY, "
          "account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE, "
          "created_at BIGINT NOT NULL, expires_at BIGINT NOT NULL)",
          "CREATE INDEX tokens_by_expiry ON tokens (expires_at)",
          "CREATE TABLE snapshots (account_id BIGINT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE, "
          "content TEXT NOT NULL, max_score DOUBLE PRECISION NOT NULL, owned_skins BIGINT NOT NULL, "
          "coins BIGINT NOT NULL, updated_at BIGINT NOT NULL)",
          "CREATE TABLE scores (account_id BIGINT PRIMARY KEY REFERENCES accounts (id) ON DELETE CASCADE, "
          "score BIGINT NOT NULL, reached_at BIGINT NOT NULL)",
          "CREATE INDEX scores_by_rank ON scores (score DESC, reached_at, account_id)",
          "CREATE TABLE login_failures (subject TEXT NOT NULL, failed_at BIGINT NOT NULL)",
          "CREATE INDEX login_failures_by_subject ON login_failures (subject, failed_at)",
          "CREATE INDEX login_failures_by_time ON login_failures (failed_at)",
      },
      {
          // Every limited event (a login attempt, a registration), booked before its work is done.
          "DROP TABLE login_failures",
          "CREATE TABLE limit_events (id {row id}, subject TEXT NOT NULL, happened_at BIGINT NOT NULL)",
          "CREATE INDEX limit_events_by_subject ON limit_events (subject, happened_at)",
          "CREATE INDEX limit_events_by_time ON limit_events (happened_at)",
          // A Fenwick tree of the best scores over the whole score range: the players at or below a
          // score are the sum of at most 31 nodes, so a rank costs the same for every player.
          "CREATE TABLE rank_tree (node BIGINT PRIMARY KEY, players BIGINT NOT NULL)",
      },
      // What a store decides by is read from the snapshot itself; the best score's one place is
      // the leaderboard's scores table.
      {
          "ALTER TABLE snapshots DROP COLUMN max_score",
          "ALTER TABLE snapshots DROP COLUMN owned_skins",
          "ALTER TABLE snapshots DROP COLUMN coins",
      },
      {
          // Only verified runs are ranked: the scores posted before, which nothing checked, leave
          // the board (and its rank tree) and are kept aside.
          "CREATE TABLE unverified_scores AS SELECT account_id, score, reached_at FROM scores",
          "DELETE FROM scores",
          "DELETE FROM rank_tree",
          "ALTER TABLE scores ADD COLUMN run_id BIGINT",
          "CREATE TABLE runs (id {row id}, account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE, "
          "seed BIGINT NOT NULL, allowed_coins BIGINT NOT NULL, allowed_best BIGINT NOT NULL, "
          "issued_at BIGINT NOT NULL, expires_at BIGINT NOT NULL, state TEXT NOT NULL, reported_level BIGINT, "
          "level BIGINT, reason TEXT, record TEXT, reported_at BIGINT, taken_at BIGINT, taken_by TEXT, "
          "attempts BIGINT NOT NULL DEFAULT 0, version BIGINT NOT NULL DEFAULT 0)",
          "CREATE INDEX runs_in_queue ON runs (state, reported_at, id)",
      },
      {
          // The daily track: a ticket names the UTC day it was issued for, and each day has a board
          // of its own, each account's best verified level that day. The secrets the service makes
          // itself (the daily track's, when the operator sets none) are kept here, so that every
          // instance on one database uses the same.
          "ALTER TABLE runs ADD COLUMN day TEXT",
          "CREATE TABLE daily_scores (day TEXT NOT NULL, "
          "account_id BIGINT NOT NULL REFERENCES accounts (id) ON DELETE CASCADE, level BIGINT NOT NULL, "
          "reached_at BIGINT NOT NULL, run_id BIGINT NOT NULL, PRIMARY KEY (day, account_id))",
          "CREATE INDEX daily_scores_by_rank ON daily_scores (day, level DESC, reached_at, account_id)",
          "CREATE TABLE service_secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
      },
      {
          // Each day's board has a rank tree of its own, as the all-time board has: a player's
          // place on a busy day costs the same as on a quiet one.
          "CREATE TABLE daily_rank_tree (day TEXT NOT NULL, node BIGINT NOT NULL, players BIGINT NOT NULL, "
          "PRIMARY KEY (day, node))",
      },
  };
  std::vector<std::vector<std::string>> written;
  for (const auto& migration : migrations) {
    std::vector<std::string> statements;
    for (const std::string& statement : migration) statements.push_back(withRowId(statement, dialect));
    written.push_back(std::move(statements));
  }
  return written;
}

}  // namespace rc::cloud
