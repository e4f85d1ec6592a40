// Verified runs end to end: tickets from the service, records made by the real game on the
// ticket's seed, reports at game over, the game's own verifier replaying them in processes of
// their own, and the board, which holds only what replayed to its reported level.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "server/RunCalls.h"
#include "server/RunRecords.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

// Gives these tests a suite name of their own; the calls and the temporary folder come from the
// base, and the last macro of the file runs the suite on the backends.
class RunsCalls : public RunCalls {};

TEST_P(RunsCalls, ARunPlayedOnItsTicketIsVerifiedRankedWithItsLevelAndWatchable) {
  const Account ann = cloud().registerAccount(freshEmail("verified"));
  const Ticket t = ticket(ann);
  // An answer without a run reads as 0, so this stops the test before it plays a game on no
  // ticket.
  ASSERT_GT(t.run, 0);
  const std::string record = playedRecord(folder_.path(), t.seed, 4);
  const HttpReply queued = report(ann, t.run, 4, record);
  // 202 means only that the record was queued. The judgement comes later, which is why the state
  // is polled by verdict() below.
  ASSERT_EQ(queued.status, 202) << queued.body;
  EXPECT_EQ(queued.json(), (Json{{"message", "checking"}, {"run", t.run}, {"state", "queued"}}));

  const Json state = verdict(t.run);
  ASSERT_EQ(state.value("state", ""), "verified") << state.dump();
  EXPECT_EQ(state["level"], 4);
  EXPECT_EQ(state["record"], record);
  const Json board = get(port(), "/api/leaderboards/leaderboard?limit=100", bearer(ann.token)).json();
  EXPECT_EQ(board["me"]["score"], 4) << board.dump();
  EXPECT_EQ(board["me"]["run"], t.run);
  // The same ticket cannot be reported again with the same record.
  EXPECT_EQ(report(ann, t.run, 4, record).status, 409);
}

TEST_P(RunsCalls, ALoggedInAutoplayedGameHasItsTicketedRunsVerifiedAndRanked) {
  const Account ann = cloud().registerAccount(freshEmail("autoplayer"));
  const std::filesystem::path game = folder_.path() / "game";
  std::filesystem::create_directories(game);
  // The token and the email reach the game only through these two files, so both must be written
  // before it starts.
  std::ofstream(game / "credentials.json") << R"({"vn_token":")" << ann.token << R"("})";
  std::filesystem::permissions(game / "credentials.json", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
  std::ofstream(game / "prefs.json") << R"({"vn_email":")" << ann.email << R"("})";
  // Every fifth launch misses: game overs, continues and restarts, each new run on a ticket.
  playGame(game, {"--autoplay", "--miss-every", "5", "--frames", "12000", "--cloud-url",
                  "http://127.0.0.1:" + std::to_string(port())});

  // The game has ended by now, but its reports may still be waiting for a verifier. The board's
  // "me" becomes an object once a run is ranked, so poll for that for up to three minutes.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  Json me;
  do {
    me = get(port(), "/api/leaderboards/leaderboard?limit=1", bearer(ann.token)).json()["me"];
    if (me.is_object()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  ASSERT_TRUE(me.is_object()) << "no run of the game was ranked";
  const Json run = get(port(), "/api/runs/" + std::to_string(me["run"].get<std::int64_t>())).json();
  EXPECT_EQ(run["state"], "verified");
  EXPECT_EQ(run["level"], me["score"]);
  // rfind from position 0 can match only at the start, so this checks the record's first words.
  EXPECT_EQ(run["record"].get<std::string>().rfind("record format=1 simulation=", 0), 0u);

  // Watched back from the service, the run plays to the level it is ranked with, and the player's
  // own save is left as it was.
  std::ifstream saveBefore(game / "save.hi", std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration. A save that does
  // not exist reads as empty, so one created by watching would also show as a change, unless it is
  // empty.
  const std::string before((std::istreambuf_iterator<char>(saveBefore)), {});
  const std::string watched = playGame(game, {"--watch", std::to_string(me["run"].get<std::int64_t>()), "--cloud-url",
                                              "http://127.0.0.1:" + std::to_string(port())});
  ASSERT_EQ(watched.rfind("level=", 0), 0u) << watched;
  // Skips the six characters of "level="; stol stops at the first character that is not a digit.
  EXPECT_EQ(std::stol(watched.substr(6)), me["score"].get<long>()) << watched;
  EXPECT_NE(watched.find("status=GAMEOVER"), std::string::npos) << watched;
  std::ifstream saveAfter(game / "save.hi", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(saveAfter)), {}), before) << "watching changed the player's save";
}

TEST_P(RunsCalls, RefusesEveryRecordThatDoesNotReplayToItsReportWithTheReasonAndRanksNone) {
  const Account cheat = cloud().registerAccount(freshEmail("cheat"));
  // Inserts a line straight after the first place where the given text occurs; the text must be in
  // the record.
  const auto withLine = [](std::string record, const std::string& after, const std::string& line) {
    return record.insert(record.find(after) + after.size(), line);
  };
  // Each case edits an honest record of three levels and reports it with the offset added to 3.
  // The refusal must contain the given reason, and an empty one accepts any wording.
  const struct {
    const char* what;
    std::function<std::string(const std::string& record, std::uint64_t seed)> edit;
    int levelOffset;
    const char* reason;
  } cases[] = {
      // The last launch before the final one let go as soon as it was pressed: it stops far short of
      // the coins, so the run ends a level early.
      {"a press moved", [](const std::string& r, std::uint64_t) {
         std::string moved = r;
         // The last "down" is the closing launch added by playedRecord, so the release searched
         // for backwards from it belongs to the launch before. The +1 steps over the newline to
         // the start of the line.
         const std::size_t finalDown = moved.rfind("\ndown ");
         const std::size_t up = moved.rfind("\nup ", finalDown) + 1;
         moved.erase(up, moved.find('\n', up) + 1 - up);
         // The press before that up, not the final one, which may now start right where it was.
         const std::size_t down = moved.rfind("\ndown ", up - 2) + 1;
         const std::size_t end = moved.find('\n', down) + 1;
         // Reuses the step of the press: "down 900" is followed by "up 900". The 5 skips "down "
         // and the -1 leaves out the newline.
         return moved.insert(end, "up " + moved.substr(down + 5, end - 1 - (down + 5)) + "\n");
       }, 0, "replays to level 2"},
      {"a power-up it could not afford", [&](const std::string& r, std::uint64_t) { return withLine(r, "ad ready 50\n", "click jump 51\n"); },
       0, "no 'jump' button"},
      {"a score one higher than its replay", [](const std::string& r, std::uint64_t) { return r; }, 1, "not the reported"},
      {"truncated", [](const std::string& r, std::uint64_t) { return r.substr(0, r.size() - 3); }, 0, ""},
      {"a step of 2^62", [](const std::string& r, std::uint64_t) { return r + "down 4611686018427387904\n"; }, 0,
       "does not parse"},
      {"another seed than its ticket's", [](const std::string& r, std::uint64_t seed) {
         // The record stays consistent in itself but names the next seed, while the ticket keeps
         // the one it was issued with.
         std::string other = r;
         const std::string from = "seed=" + std::to_string(seed);
         return other.replace(other.find(from), from.size(), "seed=" + std::to_string(seed + 1));
       }, 0, ""},
      {"more coins than the account had", [](const std::string& r, std::uint64_t) {
         std::string rich = r;
         // 7 is the length of "coins=0".
         return rich.replace(rich.find("coins=0"), 7, "coins=5000");
       }, 0, "coins"},
      {"another simulation", [](const std::string& r, std::uint64_t) {
         std::string old = r;
         // The 12 characters are "simulation=" and one digit after it.
         return old.replace(old.find("simulation="), 12, "simulation=999");
       }, 0, "update the game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A ticket can be reported once, so each case takes a new one and plays a new run on its seed.
    const Ticket t = ticket(cheat);
    const std::string played = playedRecord(folder_.path(), t.seed, 3);
    const HttpReply queued = report(cheat, t.run, 3 + c.levelOffset, c.edit(played, t.seed));
    ASSERT_EQ(queued.status, 202) << queued.body;
    const Json state = verdict(t.run);
    EXPECT_EQ(state.value("state", ""), "refused") << state.dump();
    EXPECT_NE(state.value("reason", "").find(c.reason), std::string::npos) << state.dump();
    // A refused run shows no level, so nobody can mistake the claimed one for a result.
    EXPECT_FALSE(state.contains("level"));
  }
  EXPECT_EQ(scoresOf(cheat), "0");
  // The service must still answer after all these records, the step of 2^62 among them.
  EXPECT_EQ(get(port(), "/api/health").status, 200);
}

TEST_P(RunsCalls, AContinuedRunIsVerifiedAndASecondContinueIsRefused) {
  const Account ann = cloud().registerAccount(freshEmail("continued"));
  const Ticket t = ticket(ann);
  // With missEvery set, the level count is not used and no closing launch is added; the record
  // ends where the autoplay's first run did.
  const std::string record = playedRecord(folder_.path(), t.seed, 0, 4);
  ASSERT_NE(record.find("click continue"), std::string::npos) << record;
  const Json local = verifyLocally(folder_.path(), record);
  ASSERT_EQ(local.value("verdict", ""), "ok") << local.dump();
  // How far such a run gets depends on its seed, so the level to report comes from the game's own
  // verifier.
  const std::int64_t level = local["level"];
  ASSERT_EQ(report(ann, t.run, level, record).status, 202);
  EXPECT_EQ(verdict(t.run).value("state", ""), "verified");

  const Ticket again = ticket(ann);
  std::string twice = playedRecord(folder_.path(), again.seed, 0, 4);
  // The search starts just before the final newline and finds the space ahead of the last step. A
  // record ending in "up 5200" gives 5200, and the second continue is then added at 5300.
  const long lastStep = std::stol(twice.substr(twice.rfind(' ', twice.size() - 2) + 1));
  twice += "click continue " + std::to_string(lastStep + 100) + "\n";
  ASSERT_EQ(report(ann, again.run, level, twice).status, 202);
  const Json state = verdict(again.run);
  EXPECT_EQ(state.value("state", ""), "refused");
  EXPECT_NE(state.value("reason", "").find("no 'continue' button"), std::string::npos) << state.dump();
}

TEST_P(RunsCalls, ATicketBelongsToItsAccountIsUsedOnceAndExpires) {
  const Account ann = cloud().registerAccount(freshEmail("owner"));
  const Account bob = cloud().registerAccount(freshEmail("other"));
  const Ticket t = ticket(ann);
  const std::string record = playedRecord(folder_.path(), t.seed, 2);
  // The reports by another account and on an unknown run come first and must leave the ticket
  // unused, so that the 410 below is due to its expiry alone.
  EXPECT_EQ(report(bob, t.run, 2, record).status, 403);
  EXPECT_EQ(report(ann, t.run + 100000, 2, record).status, 404);
  // Moves the expiry into the past directly in the database rather than waiting for it. The id is
  // passed as text, hence the cast.
  cloud().execute("UPDATE runs SET expires_at = 1 WHERE id = CAST($1 AS BIGINT)", std::to_string(t.run));
  const HttpReply expired = report(ann, t.run, 2, record);
  EXPECT_EQ(expired.status, 410);
  EXPECT_TRUE(expired.json()["message"].is_string());
  EXPECT_EQ(postJson(port(), "/api/runs", "{}").status, 401);
  EXPECT_EQ(get(port(), "/api/runs/nothing").status, 404);
  EXPECT_EQ(scoresOf(ann), "0");
  EXPECT_EQ(scoresOf(bob), "0");
}

TEST_P(RunsCalls, ABareScoreChangesNothingOnTheBoardsOrThePage) {
  const Account player = cloud().registerAccount(freshEmail("bare"));
  // The boards are compared as whole answers, so any change of entry, order or score would show.
  const std::string before = get(port(), "/api/leaderboards/leaderboard?limit=100").body;
  const std::string dailyBefore = get(port(), "/api/leaderboards/daily?limit=100").body;
  // An ordinary score, the largest signed 32-bit value and zero. The middle one is also easy to
  // look for in the page at the end.
  for (const char* score : {"5", "2147483647", "0"}) {
    const HttpReply reply =
        postJson(port(), "/api/leaderboards/leaderboard", std::string(R"({"score":)") + score + "}", bearer(player.token));
    EXPECT_EQ(reply.status, 422) << score;
    EXPECT_NE(reply.json().value("message", "").find("run"), std::string::npos);
  }
  EXPECT_EQ(scoresOf(player), "0");
  EXPECT_EQ(get(port(), "/api/leaderboards/leaderboard?limit=100").body, before);
  EXPECT_EQ(get(port(), "/api/leaderboards/daily?limit=100").body, dailyBefore);
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM daily_scores WHERE account_id = "
                          "(SELECT id FROM accounts WHERE email = $1)",
                          player.email),
            "0");
  EXPECT_EQ(get(port(), "/").body.find("2147483647"), std::string::npos);
}

RC_ON_EACH_BACKEND(RunsCalls);

}  // namespace
}  // namespace rc::test
