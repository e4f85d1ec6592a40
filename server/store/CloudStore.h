#pragma once
// Everything the service keeps, as operations on its database: accounts, tokens, progress
// snapshots, best scores and recent failed logins. The statements are written once for both
// backends; each operation is one transaction or one statement, so a request that fails half-way
// leaves nothing behind.
//
//   CloudStore store(*database);
//   store.migrate();
//   std::optional<std::int64_t> id = store.createAccount(account, snapshot, token);
//
// Times are Unix seconds except `reached` of a score (milliseconds, to order ties).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/ProgressJson.h"
#include "store/SqlDatabase.h"

namespace rc::cloud {

struct NewAccount {
  std::string email;  ///< lower-cased
  std::string passwordHash;
  std::int64_t created = 0;
};

struct NewToken {
  std::string hash;  ///< the token's SHA-256, never the token
  std::int64_t created = 0;
  std::int64_t expires = 0;
};

struct Snapshot {
  std::string content;             ///< a whole progress snapshot (shared::checkProgressJson)
  nlohmann::ordered_json checked;  ///< its checked object
};

struct AccountRecord {
  std::int64_t id = 0;
  std::string passwordHash;
};

/// What a store request found: `kept` when the upload became the stored snapshot; otherwise the
/// snapshot to hand back (ProgressSync.h), which holds at least what the upload holds.
struct StoreOutcome {
  bool kept = false;
  std::string stored;
};

struct ScoreEntry {
  std::int64_t rank = 0;  ///< 1 + the number of accounts with a higher score: equal scores share a rank
  std::string email;
  std::int64_t score = 0;
  std::int64_t run = 0;  ///< the verified run that reached it
};

/// The booked events of one subject within a window: how many, the oldest and the latest.
struct EventWindow {
  std::int64_t count = 0;
  std::int64_t oldest = 0;
  std::int64_t latest = 0;
};

/// What `book` decided: a wait in seconds (nothing booked), or the ids of the events it booked.
struct Booking {
  std::optional<std::int64_t> wait;
  std::vector<std::int64_t> ids;
};

class CloudStore {
 public:
  explicit CloudStore(SqlDatabase& database) : db_(database) {}

  /// Creates the tables or brings an older schema up to date; refuses a newer one (SqlError).
  void migrate();

  /// Checks that the database answers.
  void ping();

  /// The secret kept under `name`: the one stored already, else `made`, stored now. Instances
  /// starting together on one database all get the one stored first.
  std::string keepSecret(const std::string& name, const std::string& made);

  /// The account, its first snapshot (when given) and its first token in one transaction; nothing
  /// when the e-mail is taken.
  std::optional<std::int64_t> createAccount(const NewAccount& account, const std::optional<Snapshot>& first,
                                            const NewToken& token);

  std::optional<AccountRecord> findAccount(const std::string& email);

  /// Adds a token and drops every expired one.
  void addToken(std::int64_t account, const NewToken& token);

  /// The account of an unexpired token hash.
  std::optional<std::int64_t> tokenOwner(const std::string& tokenHash, std::int64_t now);

  /// Keeps `upload`, or hands back the stored snapshot or a merge of both, by the no-loss rule of
  /// ProgressSync.h; the decision and the write are one transaction, with the account's row locked.
  StoreOutcome store(std::int64_t account, const Snapshot& upload, std::int64_t now);

  /// The stored snapshot, if any.
  std::optional<std::string> snapshot(std::int64_t account);

  /// Checks and books a limited event in one transaction, serialised per subject across every
  /// instance on the database: reads each subject's events after `since`, asks `decide` for a
  /// wait, and when it has none books one event per subject at `now`. A burst therefore counts
  /// every attempt, however many arrive at once. Events older than a day are forgotten.
  using Decide = std::function<std::optional<std::int64_t>(const std::vector<EventWindow>&)>;
  Booking book(const std::vector<std::string>& subjects, std::int64_t since, std::int64_t now, const Decide& decide);
  /// Takes booked events back (a login that turned out right).
  void unbook(const std::vector<std::int64_t>& ids);
  /// Forgets every event of a subject.
  void clearEvents(const std::string& subject);

  /// Ends one session (by its token hash); false when there was none.
  bool removeToken(const std::string& tokenHash);
  /// Ends every session of the account except `keep` (a token hash; "" ends them all).
  void removeTokens(std::int64_t account, const std::string& keep);
  /// The account's e-mail and password hash.
  std::optional<std::pair<std::string, std::string>> accountById(std::int64_t account);
  void setPasswordHash(std::int64_t account, const std::string& hash);
  /// The account and everything it holds: sessions, snapshot, scores (and its place on the boards).
  void deleteAccount(std::int64_t account);

  /// Inside a write: keeps the higher of the stored and the given score, with the verified run
  /// that reached it (runs/RunStore.h, the only writer); returns the account's best.
  static std::int64_t raiseScore(SqlConnection& sql, std::int64_t account, std::int64_t score, std::int64_t reachedMs,
                                 std::int64_t run);
  /// Builds the rank tables (all-time and each day's) again from the scores (after a bulk import or
  /// a restore of scores alone).
  void rebuildRankTree();
  /// The best scores, highest first; equal scores in the order they were reached.
  std::vector<ScoreEntry> topScores(std::int64_t limit);
  std::optional<ScoreEntry> scoreOf(std::int64_t account);
  /// Board rows (e-mail, score, run), best first, as entries with competition ranks: an entry
  /// that ties the one above shares its rank.
  static std::vector<ScoreEntry> rankedEntries(const SqlRows& rows);

 private:
  /// Builds the rank tree from the scores table (once, when the table is new).
  static void buildRankTree(SqlConnection& sql);
  /// Builds each day's rank tree from the daily scores (once, when the table is new).
  static void buildDailyRankTrees(SqlConnection& sql);

  SqlDatabase& db_;
};

}  // namespace rc::cloud
