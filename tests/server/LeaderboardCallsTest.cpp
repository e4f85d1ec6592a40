// The leaderboard's two calls and the health check. The leaderboard is shared by every test of the
// program, so the scores here are far above any other test's.

#include <gtest/gtest.h>

#include "server/BackendParam.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

class LeaderboardCalls : public OnEachBackend {
 protected:
  HttpReply submit(const std::string& token, const std::string& score) {
    return postJson(port(), "/api/leaderboards/leaderboard", R"({"score":)" + score + "}", bearer(token));
  }
};

TEST_P(LeaderboardCalls, KeepsEachAccountsBestAndRanksTiesTogetherInTheOrderTheyWereReached) {
  const Account ann = cloud().registerAccount("annabel@board.example");
  const Account bob = cloud().registerAccount("bob@board.example");
  const Account cy = cloud().registerAccount("c@board.example");
  const Account dee = cloud().registerAccount("dee.dee@board.example");
  ASSERT_EQ(submit(ann.token, "1000050").json()["score"], 1000050);
  EXPECT_EQ(submit(ann.token, "1000010").json()["score"], 1000050);  // a lower score keeps the best
  EXPECT_EQ(submit(bob.token, "1000070").status, 200);
  EXPECT_EQ(submit(cy.token, "1000050").status, 200);
  const HttpReply dees = submit(dee.token, "1000020.0");  // a whole number written as a float
  EXPECT_EQ(dees.json(), (Json{{"message", "saved"}, {"score", 1000020}, {"rank", 4}}));

  const HttpReply board = get(port(), "/api/leaderboards/leaderboard?limit=4", bearer(cy.token));
  ASSERT_EQ(board.status, 200) << board.body;
  const Json expected = {
      {"entries",
       {{{"rank", 1}, {"name", "bo***"}, {"score", 1000070}},
        {{"rank", 2}, {"name", "an***"}, {"score", 1000050}},
        {{"rank", 2}, {"name", "c***"}, {"score", 1000050}},
        {{"rank", 4}, {"name", "de***"}, {"score", 1000020}}}},
      {"me", {{"rank", 2}, {"name", "c***"}, {"score", 1000050}}},
  };
  EXPECT_EQ(board.json(), expected);
  // Without a token (or with a bad one) there is no own rank; the names never hold the address.
  EXPECT_EQ(get(port(), "/api/leaderboards/leaderboard?limit=4").json()["me"], nullptr);
  EXPECT_EQ(get(port(), "/api/leaderboards/leaderboard?limit=4", bearer(std::string(43, 'x'))).json()["me"], nullptr);
  EXPECT_EQ(board.body.find("board.example"), std::string::npos);
}

TEST_P(LeaderboardCalls, RefusesBadScoresLimitsAndTokens) {
  const Account player = cloud().registerAccount(freshEmail("scores"));
  for (const char* score : {"-1", "2147483648", "1.5", "\"12\"", "null", "[]"}) {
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
