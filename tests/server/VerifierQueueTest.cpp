// Two service instances on one PostgreSQL database, two verifier workers each: every queued run is
// judged exactly once, and a run whose instance is killed (SIGKILL) in the middle of its replay is
// taken again by the other once its lease has passed.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/CloudProcess.h"
#include "server/PostgresCluster.h"
#include "server/RawHttp.h"
#include "server/RunRecords.h"
#include "server/TempFolder.h"
#include "store/SqlDatabase.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

constexpr int kRuns = 120;

class Database {
 public:
  explicit Database(const std::string& url) : db_(rc::cloud::openDatabase(url, 1)) {}
  std::string value(const std::string& sql) {
    std::string text;
    db_->read([&](rc::cloud::SqlConnection& connection) {
      const rc::cloud::SqlRows rows = connection.run(sql);
      if (!rows.empty()) text = rows.front().text(0);
    });
    return text;
  }

 private:
  std::unique_ptr<rc::cloud::SqlDatabase> db_;
};

template <class Done>
bool waitUntil(Done done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(VerifierQueue, TwoInstancesJudgeEveryRunOnceAndAKilledInstancesRunIsTakenAgain) {
  TempFolder folder;
  PostgresCluster cluster(folder.path());
  const std::vector<std::string> args = {"--db",           cluster.url(), "--verifier", RC_GAME, "--verify-workers",
                                         "2",              "--verify-lease-seconds", "2"};
  std::filesystem::create_directories(folder.path() / "first");
  std::filesystem::create_directories(folder.path() / "second");
  auto first = std::make_unique<CloudProcess>(folder.path() / "first", args);
  CloudProcess second(folder.path() / "second", args);
  Database db(cluster.url());

  const std::string body = R"({"email":"queue@example.com","password":"secret123","password_confirmation":"secret123"})";
  const std::string token = postJson(first->port(), "/api/register", body).json().value("token", "");
  ASSERT_FALSE(token.empty());
  // One short record serves every report: each replay costs a verifier's start and a level.
  const Json ticket = postJson(first->port(), "/api/runs", "{}", bearer(token)).json();
  const std::string record = playedRecord(folder.path(), ticket["seed"].get<std::uint64_t>(), 1);
  const Json verdict = verifyLocally(folder.path(), record);
  ASSERT_EQ(verdict.value("verdict", ""), "ok") << verdict.dump();
  for (int i = 0; i < kRuns; ++i) {
    const int port = i % 2 ? second.port() : first->port();
    const std::int64_t run = i == 0 ? ticket["run"].get<std::int64_t>()
                                    : postJson(port, "/api/runs", "{}", bearer(token)).json()["run"].get<std::int64_t>();
    const Json report{{"score", verdict["level"]}, {"run", run}, {"record", record}};
    ASSERT_EQ(postJson(port, "/api/leaderboards/leaderboard", report.dump(), bearer(token)).status, 202);
  }

  // The first instance dies in the middle of a replay it took.
  const std::string firstInstance = "%:" + std::to_string(first->pid());
  std::string held;
  ASSERT_TRUE(waitUntil(
      [&] {
        held = db.value("SELECT id FROM runs WHERE state = 'checking' AND taken_by LIKE '" + firstInstance + "'");
        return !held.empty();
      },
      std::chrono::seconds(120)));
  first->signal(SIGKILL);
  EXPECT_EQ(first->exitCode(), 128 + SIGKILL);
  first.reset();

  ASSERT_TRUE(waitUntil([&] { return db.value("SELECT COUNT(*) FROM runs WHERE state IN ('verified', 'refused')") ==
                                     std::to_string(kRuns); },
                        std::chrono::seconds(300)))
      << db.value("SELECT COUNT(*) FROM runs WHERE state IN ('verified', 'refused')") << " of " << kRuns << " judged";
  // The run the killed instance held was taken again and judged by the other; the rest were taken once.
  EXPECT_EQ(db.value("SELECT attempts FROM runs WHERE id = " + held), "2");
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM runs WHERE attempts > 2 OR attempts < 1"), "0");
  // The first ticket's run played its own seed and is ranked; the others replayed another seed.
  EXPECT_EQ(db.value("SELECT state FROM runs WHERE id = " + std::to_string(ticket["run"].get<std::int64_t>())),
            "verified");
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM runs WHERE state = 'refused' AND reason NOT LIKE '%another seed%'"), "0");
  EXPECT_EQ(get(second.port(), "/api/health").status, 200);
}

}  // namespace
}  // namespace rc::test
