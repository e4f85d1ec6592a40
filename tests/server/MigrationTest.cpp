// A database written by the service's first release, opened by today's service: every later
// change of its tables is made on start, and what the players had is still theirs.

#include <gtest/gtest.h>
#include <signal.h>

#include "auth/PasswordHasher.h"
#include "server/CloudProcess.h"
#include "server/CloudService.h"
#include "server/RawHttp.h"
#include "server/TempFolder.h"
#include "store/Schema.h"
#include "store/SqlDatabase.h"

namespace rc::test {
namespace {

using rc::cloud::SqlConnection;

// The first release's tables with one player in them: an account, its stored progress (120 coins,
// a best of 40) and its score on the board, which nothing had checked.
void writeFirstRelease(const std::string& file, const std::string& content) {
  const auto db = rc::cloud::openDatabase(file, 1);
  db->write([&](SqlConnection& sql) {
    const auto migrations = rc::cloud::schemaMigrations(rc::cloud::SqlDialect::Sqlite);
    for (const std::string& statement : migrations.front()) sql.run(statement);
    sql.run("CREATE TABLE schema_version (version BIGINT NOT NULL)");
    sql.run("INSERT INTO schema_version (version) VALUES (1)");
    // Hashed as the service hashes a password at registration.
    const std::string hash = rc::cloud::PasswordHasher(1, 1).hash("secret123").value();
    sql.run("INSERT INTO accounts (email, password_hash, created_at) VALUES ('ann@example.com', $1, 1700000000)",
            {std::string_view(hash)});
    sql.run("INSERT INTO snapshots (account_id, content, max_score, owned_skins, coins, updated_at) "
            "VALUES (1, $1, 40, 1, 120, 1700000000)",
            {std::string_view(content)});
    sql.run("INSERT INTO scores (account_id, score, reached_at) VALUES (1, 40, 1700000000)");
  });
}

std::string firstValue(const std::string& file, const std::string& query) {
  std::string value;
  rc::cloud::openDatabase(file, 1)->read([&](SqlConnection& sql) {
    const rc::cloud::SqlRows rows = sql.run(query);
    if (!rows.empty()) value = rows.front().text(0);
  });
  return value;
}

TEST(Migration, AFirstReleaseDatabaseKeepsItsPlayersAndTheirProgress) {
  TempFolder folder;
  const std::string file = (folder.path() / "cloud.sqlite").string();
  const std::string stored = progressJson(40, 1, 120);
  writeFirstRelease(file, stored);

  CloudProcess cloud(folder.path(), {"--db", file});
  const HttpReply login = postJson(cloud.port(), "/api/login", R"({"email":"ann@example.com","password":"secret123"})");
  ASSERT_EQ(login.status, 200) << login.body;
  const std::string token = login.json().value("token", "");

  // A new device's empty progress: the service hands back what the first release stored.
  const HttpReply store = postJson(cloud.port(), "/api/store/velnor",
                                   R"({"content":)" + jsonString(progressJson(0, 1, 0)) + "}", bearer(token));
  ASSERT_EQ(store.status, 200) << store.body;
  EXPECT_EQ(store.json().value("message", ""), "fetch_me");
  EXPECT_EQ(nlohmann::json::parse(store.json().value("content", "{}")), nlohmann::json::parse(stored));

  // The unchecked score leaves the board and is kept aside.
  const HttpReply board = get(cloud.port(), "/api/leaderboards/leaderboard");
  ASSERT_EQ(board.status, 200) << board.body;
  EXPECT_TRUE(board.json()["entries"].empty()) << board.body;
  cloud.signal(SIGTERM);
  EXPECT_EQ(cloud.exitCode(), 0) << cloud.log();
  EXPECT_EQ(firstValue(file, "SELECT score FROM unverified_scores WHERE account_id = 1"), "40");
  EXPECT_EQ(firstValue(file, "SELECT version FROM schema_version"),
            std::to_string(rc::cloud::schemaMigrations(rc::cloud::SqlDialect::Sqlite).size()));
}

}  // namespace
}  // namespace rc::test
