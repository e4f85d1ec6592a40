#pragma once
// The calls of verified runs as the game makes them, for the tests that play runs against the
// real service on each backend: a ticket (ordinary or of the daily track), the report of a run
// at its game over, and the run's verdict once a verifier has judged it.
//
//   class MyRuns : public RunCalls {};
//   const Ticket t = ticket(ann, R"({"daily":true})");
//   report(ann, t.run, 4, playedRecord(folder_.path(), t.seed, 4));
//   EXPECT_EQ(verdict(t.run)["state"], "verified");

#include <chrono>
#include <string>
#include <thread>

#include "server/BackendParam.h"
#include "server/TempFolder.h"

namespace rc::test {

struct Ticket {
  std::int64_t run = 0;
  std::uint64_t seed = 0;
  nlohmann::json json;  ///< the whole answer
};

class RunCalls : public OnEachBackend {
 protected:
  Ticket ticket(const Account& account, const std::string& body = "{}") {
    const HttpReply reply = postJson(port(), "/api/runs", body, bearer(account.token));
    EXPECT_EQ(reply.status, 200) << reply.body;
    const nlohmann::json json = reply.json();
    return {json.value("run", std::int64_t{0}), json.value("seed", std::uint64_t{0}), json};
  }

  HttpReply report(const Account& account, std::int64_t run, std::int64_t level, const std::string& record) {
    const nlohmann::json body{{"score", level}, {"run", run}, {"record", record}};
    return postJson(port(), "/api/leaderboards/leaderboard", body.dump(), bearer(account.token));
  }

  /// The run's state once a verifier has judged it (the last state seen after a generous wait).
  nlohmann::json verdict(std::int64_t run) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    nlohmann::json state;
    do {
      state = get(port(), "/api/runs/" + std::to_string(run)).json();
      if (state.value("state", "") == "verified" || state.value("state", "") == "refused") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return state;
  }

  std::string scoresOf(const Account& account) {
    return cloud().query("SELECT COUNT(*) FROM scores WHERE account_id = (SELECT id FROM accounts WHERE email = $1)",
                         account.email);
  }

  TempFolder folder_;
};

}  // namespace rc::test
