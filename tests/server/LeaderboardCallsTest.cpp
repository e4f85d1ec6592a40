// The leaderboard's read, its refusals and the health checks. Scores reach the board only from
// verified runs (RunsCallsTest plays them for real); here they are ranked straight in the database,
// as a verified run ranks them, so the board's order and ties can be set exactly. The leaderboard
// is shared by every test of the program, so the scores here are far above any other test's.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "server/BackendParam.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

class LeaderboardCalls : public OnEachBackend {
 protected:
  HttpReply submit(const std::string& token, const std::string& score) {
    return postJson(port(), "/api/leaderboards/leaderboard", R"({"score":)" + score + "}", bearer(token));
  }

  /// The board of `limit` entries once it shows `top` first: the service reads scores ranked by
  /// another writer within its cache's second.
  HttpReply boardOnceTopIs(std::int64_t top, int limit, const std::string& token) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    HttpReply board;
    do {
      board = get(port(), "/api/leaderboards/leaderboard?limit=" + std::to_string(limit), bearer(token));
      const Json json = board.json();
      if (json.is_object() && !json["entries"].empty() && json["entries"][0]["score"] == top) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return board;
  }
};

TEST_P(LeaderboardCalls, RanksEachAccountsBestAndTiesTogetherInTheOrderTheyWereReached) {
  const Account ann = cloud().registerAccount("annabel@board.example");
  const Account bob = cloud().registerAccount("bob@board.example");
  const Account cy = cloud().registerAccount("c@board.example");
  const Account dee = cloud().registerAccount("dee.dee@board.example");
  const std::int64_t annRun = cloud().rank(ann.email, 1000050);
  cloud().rank(ann.email, 1000010);  // a lower score keeps the best, and its run
  const std::int64_t bobRun = cloud().rank(bob.email, 1000070);
  const std::int64_t cyRun = cloud().rank(cy.email, 1000050);
  const std::int64_t deeRun = cloud().rank(dee.email, 1000020);

  const HttpReply board = boardOnceTopIs(1000070, 4, cy.token);
  ASSERT_EQ(board.status, 200) << board.body;
  const Json expected = {
      {"entries",
       {{{"rank", 1}, {"name", "bo***"}, {"score", 1000070}, {"run", bobRun}},
        {{"rank", 2}, {"name", "an***"}, {"score", 1000050}, {"run", annRun}},
        {{"rank", 2}, {"name", "c***"}, {"score", 1000050}, {"run", cyRun}},
        {{"rank", 4}, {"name", "de***"}, {"score", 1000020}, {"run", deeRun}}}},
      {"me", {{"rank", 2}, {"name", "c***"}, {"score", 1000050}, {"run", cyRun}}},
  };
  EXPECT_EQ(board.json(), expected);
  // Without a token (or with a bad one) there is no own rank; the names never hold the address.
  EXPECT_EQ(get(port(), "/api/leaderboards/leaderboard?limit=4").json()["me"], nullptr);
  EXPECT_EQ(get(port(), "/api/leaderboards/leaderboard?limit=4", bearer(std::string(43, 'x'))).json()["me"], nullptr);
  EXPECT_EQ(board.body.find("board.example"), std::string::npos);
}

TEST_P(LeaderboardCalls, RefusesBadScoresLimitsAndTokens) {
  const Account player = cloud().registerAccount(freshEmail("scores"));
  // Whatever the score, without its run nothing is kept.
  for (const char* score : {"-1", "2147483648", "1.5", "\"12\"", "null", "[]", "5", "2147483647"}) {
    SCOPED_TRACE(score);
    EXPECT_EQ(submit(player.token, score).status, 422);
  }
  EXPECT_EQ(submit(std::string(43, 'Q'), "5").status, 401);
  EXPECT_EQ(postJson(port(), "/api/leaderboards/leaderboard", R"({"score":5})").status, 401);
  for (const char* limit : {"0", "101", "-3", "ten", "5x", ""}) {
    SCOPED_TRACE(limit);
    const HttpReply reply = get(port(), std::string("/api/leaderboards/leaderboard?limit=") + limit);
    EXPECT_EQ(reply.status, 422);
    EXPECT_TRUE(reply.json()["message"].is_string());
  }
  EXPECT_EQ(get(port(), "/api/leaderboards/leaderboard?limit=100").status, 200);
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM scores WHERE account_id = (SELECT id FROM accounts WHERE email = $1)",
                          player.email),
            "0");
}

TEST_P(LeaderboardCalls, HealthAndReadinessAnswerWithTheKindOfDatabase) {
  const std::string kind = GetParam() == Backend::Sqlite ? "sqlite" : "postgresql";
  const HttpReply health = get(port(), "/api/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.json(), (Json{{"status", "ok"}, {"database", kind}}));
  const HttpReply ready = get(port(), "/api/ready");
  EXPECT_EQ(ready.status, 200);
  EXPECT_EQ(ready.json(), (Json{{"status", "ready"}, {"database", kind}}));
}

RC_ON_EACH_BACKEND(LeaderboardCalls);

}  // namespace
}  // namespace rc::test
