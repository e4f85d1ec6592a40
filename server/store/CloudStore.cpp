#include "store/CloudStore.h"

#include "store/ProgressSync.h"
#include "store/Schema.h"

namespace rc::cloud {
namespace {

// Serialises schema changes of several instances starting at once on one PostgreSQL (SQLite's
// BEGIN IMMEDIATE already does); any constant number shared by the instances serves.
constexpr std::int64_t kMigrationLock = 0x7261696c;

std::optional<std::string> firstText(const SqlRows& rows) {
  if (rows.empty()) return std::nullopt;
  return rows.front().text(0);
}

}  // namespace

void CloudStore::migrate() {
  const auto migrations = schemaMigrations(db_.dialect());
  db_.write([&](SqlConnection& sql) {
    if (db_.dialect() == SqlDialect::Postgres) sql.run("SELECT pg_advisory_xact_lock($1)", {kMigrationLock});
    sql.run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    const SqlRows rows = sql.run("SELECT version FROM schema_version");
    const std::int64_t current = rows.empty() ? 0 : rows.front().integer(0);
    const auto latest = static_cast<std::int64_t>(migrations.size());
    if (current > latest) {
      throw SqlError("the database has schema version " + std::to_string(current) + ", newer than this service's " +
                     std::to_string(latest));
    }
    for (std::int64_t version = current; version < latest; ++version) {
      for (const std::string& statement : migrations[static_cast<std::size_t>(version)]) sql.run(statement);
    }
    if (rows.empty()) {
      sql.run("INSERT INTO schema_version (version) VALUES ($1)", {latest});
    } else {
      sql.run("UPDATE schema_version SET version = $1", {latest});
    }
  });
}

void CloudStore::ping() {
  db_.read([](SqlConnection& sql) { sql.run("SELECT 1"); });
}

std::optional<std::int64_t> CloudStore::createAccount(const NewAccount& account,
                                                      const std::optional<Snapshot>& first,
                                                      const NewToken& token) {
  std::optional<std::int64_t> id;
  db_.write([&](SqlConnection& sql) {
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

StoreOutcome CloudStore::store(std::int64_t account, const Snapshot& upload, std::int64_t now) {
  StoreOutcome outcome;
  db_.write([&](SqlConnection& sql) {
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

FailureWindow CloudStore::failures(const std::string& subject, std::int64_t since) {
  FailureWindow window;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows = sql.run(
        "SELECT COUNT(*), COALESCE(MIN(failed_at), 0) FROM login_failures WHERE subject = $1 AND failed_at > $2",
        {subject, since});
    window = FailureWindow{rows.front().integer(0), rows.front().integer(1)};
  });
  return window;
}

void CloudStore::addFailure(const std::vector<std::string>& subjects, std::int64_t now, std::int64_t forgetBefore) {
  db_.write([&](SqlConnection& sql) {
    sql.run("DELETE FROM login_failures WHERE failed_at <= $1", {forgetBefore});
    for (const std::string& subject : subjects) {
      sql.run("INSERT INTO login_failures (subject, failed_at) VALUES ($1, $2)", {subject, now});
    }
  });
}

void CloudStore::clearFailures(const std::string& subject) {
  db_.write([&](SqlConnection& sql) { sql.run("DELETE FROM login_failures WHERE subject = $1", {subject}); });
}

std::int64_t CloudStore::submitScore(std::int64_t account, std::int64_t score, std::int64_t reachedMs) {
  std::int64_t best = score;
  db_.write([&](SqlConnection& sql) {
    sql.run(
        "INSERT INTO scores (account_id, score, reached_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (account_id) DO UPDATE SET score = excluded.score, reached_at = excluded.reached_at "
        "WHERE excluded.score > scores.score",
        {account, score, reachedMs});
    best = sql.run("SELECT score FROM scores WHERE account_id = $1", {account}).front().integer(0);
  });
  return best;
}

std::vector<ScoreEntry> CloudStore::topScores(std::int64_t limit) {
  std::vector<ScoreEntry> entries;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows = sql.run(
        "SELECT a.email, s.score FROM scores s JOIN accounts a ON a.id = s.account_id "
        "ORDER BY s.score DESC, s.reached_at, s.account_id LIMIT $1",
        {limit});
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::int64_t score = rows[i].integer(1);
      // Competition ranking: an entry that ties the one above shares its rank.
      const std::int64_t rank =
          i > 0 && entries.back().score == score ? entries.back().rank : static_cast<std::int64_t>(i) + 1;
      entries.push_back(ScoreEntry{rank, rows[i].text(0), score});
    }
  });
  return entries;
}

std::optional<ScoreEntry> CloudStore::scoreOf(std::int64_t account) {
  std::optional<ScoreEntry> entry;
  db_.read([&](SqlConnection& sql) {
    const SqlRows rows = sql.run(
        "SELECT a.email, s.score, (SELECT COUNT(*) FROM scores h WHERE h.score > s.score) + 1 "
        "FROM scores s JOIN accounts a ON a.id = s.account_id WHERE s.account_id = $1",
        {account});
    if (!rows.empty()) entry = ScoreEntry{rows.front().integer(2), rows.front().text(0), rows.front().integer(1)};
  });
  return entry;
}

}  // namespace rc::cloud
