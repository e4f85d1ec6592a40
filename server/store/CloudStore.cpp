/*
 * Keeps accounts, tokens, snapshots, limit events and scores in SQL, for SQLite and PostgreSQL
 * alike. Methods that open their own access put all their statements in one db_.read or db_.write,
 * while raiseScore and the tree builders work on the connection they are handed, inside the
 * caller's transaction. The rank trees hold counts derived from the score tables, so code that
 * changes a score must move the matching tree in the same transaction. migrate has to run before
 * the other methods, since it creates what they query.
 */
#include "store/CloudStore.h"

#include "store/ProgressSync.h"
#include "store/RankTree.h"
#include "store/Schema.h"

#include <algorithm>
#include <map>

namespace rc::cloud {
namespace {

// Serialises schema changes of several instances starting at once on one PostgreSQL (SQLite's
// BEGIN IMMEDIATE already does); any constant number shared by the instances serves.
constexpr std::int64_t kMigrationLock = 0x7261696c;
// The schema versions that brought the rank tree and the daily boards' rank trees.
constexpr std::int64_t kRankTreeVersion = 2;
constexpr std::int64_t kDailyRankTreeVersion = 6;

// Limit events of several instances are serialised by advisory locks in a space of their own.
constexpr std::int64_t kLimitLocks = 0x6c696d;
// No limit looks further back than this.
constexpr std::int64_t kForgetEventsAfter = 24 * 3600;

// No row gives nullopt, which keeps a missing row apart from a row holding empty text.
std::optional<std::string> firstText(const SqlRows& rows) {
  if (rows.empty()) return std::nullopt;
  return rows.front().text(0);
}

}  // namespace

// Entry i of the migrations takes the schema from version i to i + 1. With version 1 stored and
// six entries, entries 1 to 5 run, and both tree builds happen: after entry 1 (version 2) and
// after entry 5 (version 6).
void CloudStore::migrate() {
  const auto migrations = schemaMigrations(db_.dialect());
  db_.write([&](SqlConnection& sql) {
    // Taken before the version is read, so an instance that waited here sees the version the other
    // one wrote. PostgreSQL releases it when the transaction ends.
    if (db_.dialect() == SqlDialect::Postgres) sql.run("SELECT pg_advisory_xact_lock($1)", {kMigrationLock});
    sql.run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    const SqlRows rows = sql.run("SELECT version FROM schema_version");
    const std::int64_t current = rows.empty() ? 0 : rows.front().integer(0);
    const auto latest = static_cast<std::int64_t>(migrations.size());
    // An older service stops here, before it runs any migration on a schema it does not know.
    if (current > latest) {
      throw SqlError("the database has schema version " + std::to_string(current) + ", newer than this service's " +
                     std::to_string(latest));
    }
    for (std::int64_t version = current; version < latest; ++version) {
      for (const std::string& statement : migrations[static_cast<std::size_t>(version)]) sql.run(statement);
      // The rank tree starts with the scores already kept.
      if (version + 1 == kRankTreeVersion) buildRankTree(sql);
      // Built right after its own version and not after the loop, so the step sees the tables as
      // that version left them.
      if (version + 1 == kDailyRankTreeVersion) buildDailyRankTrees(sql);
    }
    // The table holds a single row: inserted on a new database, updated from then on.
    if (rows.empty()) {
      sql.run("INSERT INTO schema_version (version) VALUES ($1)", {latest});
    } else {
      sql.run("UPDATE schema_version SET version = $1", {latest});
    }
  });
}

// The result is dropped, so trouble can show only as an exception from the database layer.
void CloudStore::ping() {
  db_.read([](SqlConnection& sql) { sql.run("SELECT 1"); });
}

// The first writer wins. Instances starting together may each offer a different value, but all get
// back the one stored, so callers must use the returned value and not the one they made.
std::string CloudStore::keepSecret(const std::string& name, const std::string& made) {
  std::string kept;
  db_.write([&](SqlConnection& sql) {
    sql.run("INSERT INTO service_secrets (name, value) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING", {name, made});
    kept = sql.run("SELECT value FROM service_secrets WHERE name = $1", {name}).front().text(0);
  });
  return kept;
}

// Account, first snapshot and token are written in one transaction, so an account is not left
// without its token. A taken email returns nullopt and writes nothing.
std::optional<std::int64_t> CloudStore::createAccount(const NewAccount& account,
                                                      const std::optional<Snapshot>& first,
                                                      const NewToken& token) {
  std::optional<std::int64_t> id;
  db_.write([&](SqlConnection& sql) {
    // The conflict clause lets the insert itself test the email: no returned row means it is
    // taken. A separate lookup beforehand would leave a gap for a second sign-up.
    const SqlRows rows = sql.run(
        "INSERT INTO accounts (email, password_hash, created_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (email) DO NOTHING RETURNING id",
        {account.email, account.passwordHash, account.created});
    if (rows.empty()) return;
    id = rows.front().integer(0);
    if (first) {
      sql.run("INSERT INTO snapshots (account_id, content, updated_at) VALUES ($1, $2, $3)",
              {*id, first->content, account.created});
    }
    sql.run("INSERT INTO tokens (token_hash, account_id, created_at, expires_at) VALUES ($1, $2, $3, $4)",
            {token.hash, *id, token.created, token.expires});
  });
  return id;
}

std::optional<AccountRecord> CloudStore::findAccount(const std::string& email) {
  std::optional<AccountRecord> found;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows = sql.run("SELECT id, password_hash FROM accounts WHERE email = $1", {email});
    if (!rows.empty()) found = AccountRecord{rows.front().integer(0), rows.front().text(1)};
  });
  return found;
}

void CloudStore::addToken(std::int64_t account, const NewToken& token) {
  db_.write([&](SqlConnection& sql) {
    // Sweeps expired tokens of all accounts, with the new token's creation time as the present.
    // The bound matches tokenOwner: a token expiring at 1000 is good at 999 and gone at 1000.
    sql.run("DELETE FROM tokens WHERE expires_at <= $1", {token.created});
    sql.run("INSERT INTO tokens (token_hash, account_id, created_at, expires_at) VALUES ($1, $2, $3, $4)",
            {token.hash, account, token.created, token.expires});
  });
}

std::optional<std::int64_t> CloudStore::tokenOwner(const std::string& tokenHash, std::int64_t now) {
  std::optional<std::int64_t> owner;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows =
        sql.run("SELECT account_id FROM tokens WHERE token_hash = $1 AND expires_at > $2", {tokenHash, now});
    if (!rows.empty()) owner = rows.front().integer(0);
  });
  return owner;
}

// The first upload of an account is kept as it is. Later ones are weighed against the stored
// content by answerUpload, whose answer says which side to keep and what the client should get
// back.
StoreOutcome CloudStore::store(std::int64_t account, const Snapshot& upload, std::int64_t now) {
  StoreOutcome outcome;
  db_.write([&](SqlConnection& sql) {
    // A returned row means there was no snapshot yet; on a conflict nothing is written and the
    // comparison below decides.
    const SqlRows first = sql.run(
        "INSERT INTO snapshots (account_id, content, updated_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (account_id) DO NOTHING RETURNING account_id",
        {account, upload.content, now});
    if (!first.empty()) {
      outcome.kept = true;
      return;
    }
    // The row stays locked to the end of the transaction, so two uploads of one account racing
    // each other are decided one after the other (SQLite's writer already is alone).
    const std::string lock = db_.dialect() == SqlDialect::Postgres ? " FOR UPDATE" : "";
    const std::string stored =
        firstText(sql.run("SELECT content FROM snapshots WHERE account_id = $1" + lock, {account})).value_or("");
    const SyncAnswer answer = answerUpload(stored, upload.checked);
    outcome.kept = answer.keepUpload;
    outcome.stored = answer.fetch;
    // Writes the upload if it won, or the answer's own content if that is to be stored. In the
    // remaining case the row and its updated_at stay untouched.
    if (answer.keepUpload || answer.storeFetch) {
      sql.run("UPDATE snapshots SET content = $1, updated_at = $2 WHERE account_id = $3",
              {answer.keepUpload ? upload.content : answer.fetch, now, account});
    }
  });
  return outcome;
}

std::optional<std::string> CloudStore::snapshot(std::int64_t account) {
  std::optional<std::string> content;
  db_.read([&](SqlConnection& sql) {
    content = firstText(sql.run("SELECT content FROM snapshots WHERE account_id = $1", {account}));
  });
  return content;
}

// Counts each subject's recent events, lets decide judge them, and records one new event per
// subject unless it asks for a wait. Counting and recording share one transaction and its locks,
// so two requests cannot both take the last free place. decide runs while those locks are held and
// should be quick.
Booking CloudStore::book(const std::vector<std::string>& subjects, std::int64_t since, std::int64_t now,
                         const Decide& decide) {
  Booking booking;
  // The sorted copy serves the locks alone; windows and ids follow the caller's order, so decide
  // can match them to subjects by position.
  std::vector<std::string> ordered = subjects;
  std::sort(ordered.begin(), ordered.end());
  db_.write([&](SqlConnection& sql) {
    // Reset inside the body, so that if it is run again no ids from an earlier pass remain.
    booking = Booking{};
    // SQLite's writer is one at a time already; PostgreSQL takes a lock per subject, in one order
    // so that two bookings sharing subjects never wait on each other in a circle.
    if (db_.dialect() == SqlDialect::Postgres) {
      for (const std::string& subject : ordered) {
        // Subjects are locked by hash, so two that collide merely wait for each other. The locks
        // end with the transaction.
        sql.run("SELECT pg_advisory_xact_lock($1, hashtext($2))", {kLimitLocks, subject});
      }
    }
    // Events this old are deleted for every subject, so a since more than 24 hours back would
    // count too few.
    sql.run("DELETE FROM limit_events WHERE happened_at <= $1", {now - kForgetEventsAfter});
    std::vector<EventWindow> windows;
    for (const std::string& subject : subjects) {
      // The lower bound is exclusive: events at 100, 160 and 200 with since 100 give count 2,
      // first 160, last 200. A subject without events gives three zeros.
      const SqlRows rows = sql.run(
          "SELECT COUNT(*), COALESCE(MIN(happened_at), 0), COALESCE(MAX(happened_at), 0) FROM limit_events "
          "WHERE subject = $1 AND happened_at > $2",
          {subject, since});
      windows.push_back(EventWindow{rows.front().integer(0), rows.front().integer(1), rows.front().integer(2)});
    }
    booking.wait = decide(windows);
    // A refused booking records no event and returns no ids, so being turned away does not
    // lengthen the wait.
    if (booking.wait) return;
    for (const std::string& subject : subjects) {
      const SqlRows id =
          sql.run("INSERT INTO limit_events (subject, happened_at) VALUES ($1, $2) RETURNING id", {subject, now});
      booking.ids.push_back(id.front().integer(0));
    }
  });
  return booking;
}

// Takes back the events that book returned ids for; an id already gone deletes nothing.
void CloudStore::unbook(const std::vector<std::int64_t>& ids) {
  db_.write([&](SqlConnection& sql) {
    for (const std::int64_t id : ids) sql.run("DELETE FROM limit_events WHERE id = $1", {id});
  });
}

void CloudStore::clearEvents(const std::string& subject) {
  db_.write([&](SqlConnection& sql) { sql.run("DELETE FROM limit_events WHERE subject = $1", {subject}); });
}

bool CloudStore::removeToken(const std::string& tokenHash) {
  bool removed = false;
  db_.write([&](SqlConnection& sql) {
    // The returned row tells whether the token existed, without a separate query.
    removed = !sql.run("DELETE FROM tokens WHERE token_hash = $1 RETURNING account_id", {tokenHash}).empty();
  });
  return removed;
}

// keep is a token hash, not the token itself; the session it belongs to stays signed in.
void CloudStore::removeTokens(std::int64_t account, const std::string& keep) {
  db_.write([&](SqlConnection& sql) {
    sql.run("DELETE FROM tokens WHERE account_id = $1 AND token_hash <> $2", {account, keep});
  });
}

std::optional<std::pair<std::string, std::string>> CloudStore::accountById(std::int64_t account) {
  std::optional<std::pair<std::string, std::string>> found;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows = sql.run("SELECT email, password_hash FROM accounts WHERE id = $1", {account});
    if (!rows.empty()) found.emplace(rows.front().text(0), rows.front().text(1));
  });
  return found;
}

// Tokens are left alone here; ending other sessions takes a call to removeTokens.
void CloudStore::setPasswordHash(std::int64_t account, const std::string& hash) {
  db_.write([&](SqlConnection& sql) {
    sql.run("UPDATE accounts SET password_hash = $1 WHERE id = $2", {hash, account});
  });
}

// Scores are read before their rows are deleted, because the trees need the exact value to
// subtract. Skipping that step would leave the account counted in the rankings. The account row
// goes last, after the rows that carry its id.
void CloudStore::deleteAccount(std::int64_t account) {
  db_.write([&](SqlConnection& sql) {
    const SqlRows score = sql.run("SELECT score FROM scores WHERE account_id = $1", {account});
    if (!score.empty()) RankTree::allTime().move(sql, {{score.front().integer(0), -1}});
    for (const SqlRow& daily : sql.run("SELECT day, level FROM daily_scores WHERE account_id = $1", {account})) {
      RankTree::ofDay(daily.text(0)).move(sql, {{daily.integer(1), -1}});
    }
    sql.run("DELETE FROM tokens WHERE account_id = $1", {account});
    sql.run("DELETE FROM snapshots WHERE account_id = $1", {account});
    sql.run("DELETE FROM scores WHERE account_id = $1", {account});
    sql.run("DELETE FROM daily_scores WHERE account_id = $1", {account});
    sql.run("DELETE FROM accounts WHERE id = $1", {account});
  });
}

// Returns the score that stands afterwards. With 40 stored, 55 replaces it, moves the tree by +1
// at 55 and -1 at 40, and returns 55. An offer of 30 or 40 changes nothing and returns 40, so a
// tie keeps its earlier time and run. A first score only adds to the tree.
std::int64_t CloudStore::raiseScore(SqlConnection& sql, std::int64_t account, std::int64_t score,
                                    std::int64_t reachedMs, std::int64_t run) {
  const SqlRows before = sql.run("SELECT score FROM scores WHERE account_id = $1", {account});
  const SqlRows raised = sql.run(
      "INSERT INTO scores (account_id, score, reached_at, run_id) VALUES ($1, $2, $3, $4) "
      "ON CONFLICT (account_id) DO UPDATE SET score = excluded.score, reached_at = excluded.reached_at, "
      "run_id = excluded.run_id WHERE excluded.score > scores.score RETURNING score",
      {account, score, reachedMs, run});
  if (!raised.empty()) {
    std::vector<std::pair<std::int64_t, std::int64_t>> changes = {{score, 1}};
    if (!before.empty()) changes.emplace_back(before.front().integer(0), -1);
    RankTree::allTime().move(sql, changes);
  }
  return raised.empty() ? before.front().integer(0) : score;
}

// Equal scores are grouped, so the tree gets one count per score: three accounts at 12 and one at
// 15 become (12, 3) and (15, 1). Nothing is cleared here; rebuildRankTree empties the table first.
void CloudStore::buildRankTree(SqlConnection& sql) {
  std::vector<std::pair<std::int64_t, std::int64_t>> counts;
  for (const SqlRow& row : sql.run("SELECT score, COUNT(*) FROM scores GROUP BY score ORDER BY score")) {
    counts.emplace_back(row.integer(0), row.integer(1));
  }
  RankTree::allTime().add(sql, counts);
}

// Each day has a tree of its own, so the counts are split by day before they are added.
void CloudStore::buildDailyRankTrees(SqlConnection& sql) {
  std::map<std::string, std::vector<std::pair<std::int64_t, std::int64_t>>> days;
  for (const SqlRow& row : sql.run("SELECT day, level, COUNT(*) FROM daily_scores GROUP BY day, level ORDER BY day, level")) {
    days[row.text(0)].emplace_back(row.integer(1), row.integer(2));
  }
  for (const auto& [day, counts] : days) RankTree::ofDay(day).add(sql, counts);
}

// Deleting and refilling share one transaction, so a failure halfway does not leave the trees
// empty.
void CloudStore::rebuildRankTree() {
  db_.write([](SqlConnection& sql) {
    sql.run("DELETE FROM rank_tree");
    buildRankTree(sql);
    sql.run("DELETE FROM daily_rank_tree");
    buildDailyRankTrees(sql);
  });
}

// Equal scores are listed by who reached them first, then by account id, so the order is the same
// on every call.
std::vector<ScoreEntry> CloudStore::topScores(std::int64_t limit) {
  std::vector<ScoreEntry> entries;
  db_.read([&](SqlConnection& sql) {
    entries = rankedEntries(sql.run(
        "SELECT a.email, s.score, s.run_id FROM scores s JOIN accounts a ON a.id = s.account_id "
        "ORDER BY s.score DESC, s.reached_at, s.account_id LIMIT $1",
        {limit}));
  });
  return entries;
}

// Rows must come sorted by falling score from the very top, with email, score and run id as
// columns, because ranks are taken from positions. Equal scores share a rank and the next one
// skips ahead: 90, 80, 80, 70 rank 1, 2, 2, 4.
std::vector<ScoreEntry> CloudStore::rankedEntries(const SqlRows& rows) {
  std::vector<ScoreEntry> entries;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::int64_t score = rows[i].integer(1);
    const std::int64_t rank =
        i > 0 && entries.back().score == score ? entries.back().rank : static_cast<std::int64_t>(i) + 1;
    entries.push_back(ScoreEntry{rank, rows[i].text(0), score, rows[i].integer(2)});
  }
  return entries;
}

// The rank comes from the tree, not from the account's place in a sorted list, and is read on the
// same connection as the score. An account without a score gives nullopt.
std::optional<ScoreEntry> CloudStore::scoreOf(std::int64_t account) {
  std::optional<ScoreEntry> entry;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows = sql.run(
        "SELECT a.email, s.score, s.run_id FROM scores s JOIN accounts a ON a.id = s.account_id "
        "WHERE s.account_id = $1",
        {account});
    if (rows.empty()) return;
    const std::int64_t score = rows.front().integer(1);
    entry = ScoreEntry{RankTree::allTime().rank(sql, score), rows.front().text(0), score, rows.front().integer(2)};
  });
  return entry;
}

}  // namespace rc::cloud
