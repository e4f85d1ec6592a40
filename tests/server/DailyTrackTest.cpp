// The daily track end to end on each backend: daily tickets share the day's seed, which the
// day's board announces; runs played on it by the real game and replayed by the service's
// verifier stand on that day's board (each account's best, ties to the run ranked first) and on
// the all-time board; a past day's board stays readable, a day to come is refused with no seed.
//
// The day's board is shared by every test of the program, so each test looks only at the entries
// of its own runs.

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "server/RunCalls.h"
#include "server/RunRecords.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

// The day `offset` days from `day` ("YYYY-MM-DD"), worked out on the calendar.
std::string dayFrom(const std::string& day, int offset) {
  using namespace std::chrono;
  const year_month_day date{year(std::stoi(day.substr(0, 4))), month(static_cast<unsigned>(std::stoi(day.substr(5, 2)))),
                            std::chrono::day(static_cast<unsigned>(std::stoi(day.substr(8, 2))))};
  const year_month_day moved{sys_days(date) + days(offset)};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(moved.year()), static_cast<unsigned>(moved.month()),
                static_cast<unsigned>(moved.day()));
  return text;
}

class DailyTrack : public RunCalls {
 protected:
  Json board(const std::string& query = "", const std::string& token = "") {
    const HttpReply reply =
        get(port(), "/api/leaderboards/daily?limit=100" + query, token.empty() ? "" : bearer(token));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.json();
  }

  /// The board's entries of the given runs, as "name level run", in the board's order with ranks.
  static std::vector<std::string> entriesOf(const Json& board, const std::set<std::int64_t>& runs) {
    std::vector<std::string> shown;
    for (const Json& entry : board["entries"]) {
      if (runs.count(entry["run"].get<std::int64_t>())) {
        shown.push_back(entry["name"].get<std::string>() + " " + std::to_string(entry["score"].get<int>()));
      }
    }
    return shown;
  }

  /// Plays `record` on the account's ticket `t`, reported at `level`, and waits for its verdict.
  void playVerified(const Account& account, const Ticket& t, const std::string& record, int level) {
    ASSERT_EQ(report(account, t.run, level, record).status, 202);
    const Json state = verdict(t.run);
    ASSERT_EQ(state.value("state", ""), "verified") << state.dump();
  }
};

TEST_P(DailyTrack, DailyTicketsShareTheSeedTheDaysBoardAnnouncesAndOthersDoNot) {
  const Account ann = cloud().registerAccount(freshEmail("dailyseed"));
  const Account bob = cloud().registerAccount(freshEmail("dailyseed"));
  const Ticket first = ticket(ann, R"({"daily":true})");
  const Ticket second = ticket(bob, R"({"daily":true})");
  const Json today = board();
  EXPECT_EQ(first.seed, second.seed);
  EXPECT_EQ(first.seed, today["seed"].get<std::uint64_t>());
  EXPECT_LT(first.seed, std::uint64_t{1} << 53);
  EXPECT_EQ(first.json["day"], today["day"]);
  EXPECT_EQ(second.json["day"], today["day"]);
  EXPECT_NE(first.run, second.run);
  EXPECT_EQ(get(port(), "/api/runs/" + std::to_string(first.run)).json()["day"], today["day"]);
  // Yesterday's track is another one.
  EXPECT_NE(board("&day=" + dayFrom(today["day"], -1))["seed"], today["seed"]);

  // An ordinary ticket, however asked for, plays a seed of its own and names no day.
  for (const char* body : {"{}", R"({"daily":false})", ""}) {
    SCOPED_TRACE(body);
    const Ticket ordinary = ticket(ann, body);
    EXPECT_NE(ordinary.seed, today["seed"].get<std::uint64_t>());
    EXPECT_FALSE(ordinary.json.contains("day")) << ordinary.json.dump();
    EXPECT_FALSE(get(port(), "/api/runs/" + std::to_string(ordinary.run)).json().contains("day"));
  }
  for (const char* body : {R"({"daily":"yes"})", R"({"daily":1})", R"({"daily":null})", "[true]"}) {
    SCOPED_TRACE(body);
    const HttpReply refused = postJson(port(), "/api/runs", body, bearer(ann.token));
    EXPECT_GE(refused.status, 400);
    EXPECT_TRUE(refused.json()["message"].is_string()) << refused.body;
  }
  EXPECT_EQ(postJson(port(), "/api/runs", R"({"daily":true})").status, 401);
}

TEST_P(DailyTrack, VerifiedDailyRunsRankEachAccountsBestWithTiesToTheRunRankedFirst) {
  const Account ann = cloud().registerAccount(freshEmail("dann"));
  const Account bob = cloud().registerAccount(freshEmail("dbob"));
  const Account cy = cloud().registerAccount(freshEmail("dcy"));
  const Ticket annBest = ticket(ann, R"({"daily":true})");
  const Ticket annLower = ticket(ann, R"({"daily":true})");
  // Bob's ticket is older than Cy's, but Cy's run is ranked first.
  const Ticket bobs = ticket(bob, R"({"daily":true})");
  const Ticket cys = ticket(cy, R"({"daily":true})");
  // One track for everyone: a record played on it serves every account.
  const std::string four = playedRecord(folder_.path(), annBest.seed, 4);
  const std::string three = playedRecord(folder_.path(), annBest.seed, 3);
  const std::string two = playedRecord(folder_.path(), annBest.seed, 2);
  playVerified(ann, annBest, four, 4);
  playVerified(ann, annLower, two, 2);
  playVerified(cy, cys, three, 3);
  playVerified(bob, bobs, three, 3);

  const Json today = board("", cy.token);
  const std::set<std::int64_t> runs = {annBest.run, annLower.run, bobs.run, cys.run};
  const std::vector<std::string> expected = {ann.email.substr(0, 2) + "*** 4", cy.email.substr(0, 2) + "*** 3",
                                             bob.email.substr(0, 2) + "*** 3"};
  EXPECT_EQ(entriesOf(today, runs), expected) << today.dump();
  // Each entry's run is the verified run that reached it, and resolves to it.
  for (const Json& entry : today["entries"]) {
    if (entry["run"] == annBest.run) {
      EXPECT_EQ(entry["score"], 4);
    }
    EXPECT_NE(entry["run"], annLower.run);
  }
  const Json run = get(port(), "/api/runs/" + std::to_string(annBest.run)).json();
  EXPECT_EQ(run["level"], 4);
  EXPECT_EQ(run["day"], today["day"]);
  EXPECT_EQ(run["record"], four);
  EXPECT_EQ(get(port(), "/api/runs/" + std::to_string(annBest.run) + "/record").body, four);
  // The own entry: Cy shares the rank of Bob's tie.
  EXPECT_EQ(today["me"]["score"], 3);
  EXPECT_EQ(today["me"]["run"], cys.run);
  EXPECT_EQ(board("", bob.token)["me"]["rank"], today["me"]["rank"]);
  EXPECT_EQ(board("", ann.token)["me"]["rank"].get<int>() + 1, today["me"]["rank"].get<int>());
  // A daily run is a real run: it stands on the all-time board as well.
  const Json allTime = get(port(), "/api/leaderboards/leaderboard?limit=1", bearer(ann.token)).json();
  EXPECT_EQ(allTime["me"]["score"], 4);
  EXPECT_EQ(allTime["me"]["run"], annBest.run);
  // A deleted account leaves the day's board, and the places below it move up.
  const std::string password = R"({"password":"secret123"})";
  const HttpReply deleted =
      sendRaw(port(), "DELETE /api/account HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/json\r\n" +
                          bearer(ann.token) + "Content-Length: " + std::to_string(password.size()) + "\r\n\r\n" + password,
                      freshSource());
  ASSERT_EQ(deleted.status, 200) << deleted.body;
  EXPECT_EQ(board("", cy.token)["me"]["rank"].get<int>() + 1, today["me"]["rank"].get<int>());
  // An ordinary run is on no day's board.
  const Account dee = cloud().registerAccount(freshEmail("ddee"));
  const Ticket ordinary = ticket(dee);
  playVerified(dee, ordinary, playedRecord(folder_.path(), ordinary.seed, 2), 2);
  EXPECT_EQ(board("", dee.token)["me"], nullptr);
}

TEST_P(DailyTrack, APastDaysBoardStaysReadableAndADayToComeIsRefusedWithoutItsSeed) {
  const Account ann = cloud().registerAccount(freshEmail("yesterday"));
  const std::string today = board()["day"];
  const std::string yesterday = dayFrom(today, -1);
  const Json before = board("&day=" + yesterday);
  EXPECT_EQ(before["day"], yesterday);
  // A ticket keeps the day it was issued for: one issued yesterday, reported today, stands on
  // yesterday's board. The ticket is moved back a day in the database, with yesterday's seed.
  const Ticket late = ticket(ann, R"({"daily":true})");
  const std::uint64_t seed = before["seed"];
  cloud().execute("UPDATE runs SET day = '" + yesterday + "', seed = " + std::to_string(static_cast<std::int64_t>(seed)) +
                  " WHERE id = CAST($1 AS BIGINT)",
                  std::to_string(late.run));
  playVerified(ann, late, playedRecord(folder_.path(), seed, 3), 3);
  const Json after = board("&day=" + yesterday, ann.token);
  EXPECT_EQ(entriesOf(after, {late.run}), (std::vector<std::string>{ann.email.substr(0, 2) + "*** 3"}));
  EXPECT_EQ(after["me"]["run"], late.run);
  EXPECT_EQ(after["seed"], before["seed"]);
  EXPECT_EQ(board("", ann.token)["me"], nullptr);
  EXPECT_EQ(get(port(), "/api/runs/" + std::to_string(late.run)).json()["day"], yesterday);

  // A day long past with no runs: its board is empty, and its track known.
  const Json old = board("&day=2001-02-28");
  EXPECT_EQ(old["entries"], Json::array());
  EXPECT_TRUE(old["seed"].is_number_unsigned());
  for (const std::string& day : {dayFrom(today, 1), dayFrom(today, 400)}) {
    SCOPED_TRACE(day);
    const HttpReply refused = get(port(), "/api/leaderboards/daily?day=" + day);
    EXPECT_EQ(refused.status, 404);
    EXPECT_EQ(refused.json(), (Json{{"message", "That day's track has not begun yet."}}));
  }
  for (const char* day : {"2027-02-30", "2027-1-04", "27-01-04", "2027-01-04x", "", "2027/01/04", "-001-01-01"}) {
    SCOPED_TRACE(day);
    const HttpReply refused = get(port(), std::string("/api/leaderboards/daily?day=") + day);
    EXPECT_EQ(refused.status, 422);
    EXPECT_TRUE(refused.json()["message"].is_string());
    EXPECT_EQ(refused.body.find("seed"), std::string::npos);
  }
  EXPECT_EQ(get(port(), "/api/leaderboards/daily?limit=0").status, 422);
}

RC_ON_EACH_BACKEND(DailyTrack);

}  // namespace
}  // namespace rc::test
