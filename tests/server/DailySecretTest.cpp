// Where the daily track's secret comes from, as an operator starts the service: a file or the
// environment (the same secret giving the same track either way), else one the service makes at
// its first start and keeps in its database, so that a restart, and every instance on one
// PostgreSQL, plays the same track. Another secret gives another track; no log line ever holds
// the secret.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <memory>
#include <thread>

#include "server/CloudProcess.h"
#include "server/PostgresCluster.h"
#include "server/RawHttp.h"
#include "server/TempFolder.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

Json todaysBoard(const CloudProcess& cloud) { return get(cloud.port(), "/api/leaderboards/daily").json(); }

// The day's seed the service announces, checked against the log: it never names the secret.
std::uint64_t seedAndStop(CloudProcess& cloud, const std::string& secret) {
  const Json board = todaysBoard(cloud);
  cloud.signal(SIGTERM);
  EXPECT_EQ(cloud.exitCode(), 0);
  EXPECT_EQ(cloud.log().find(secret), std::string::npos) << cloud.log();
  return board.value("seed", std::uint64_t{0});
}

TEST(DailySecret, TheOperatorsSecretFromAFileOrTheEnvironmentSetsTheTrackAndAnotherGivesAnother) {
  TempFolder folder;
  const std::string secret = "the first daily secret of the operator";
  const std::filesystem::path file = folder.path() / "daily-secret";
  const std::filesystem::path other = folder.path() / "other-secret";
  std::ofstream(file) << secret << "\n";
  std::ofstream(other) << "another secret altogether\n";
  const std::string db = (folder.path() / "cloud.sqlite").string();

  CloudProcess fromFile(folder.path(), {"--db", db, "--daily-secret-file", file.string()});
  EXPECT_NE(fromFile.log().find("from --daily-secret-file"), std::string::npos);
  // A day's seed is the HMAC-SHA-256 of its text under the secret, its first eight bytes read
  // little-endian, masked to 53 bits (worked out with Python's hmac module).
  for (const auto& [day, expected] : {std::pair{"2001-02-28", std::uint64_t{7685817875086330}},
                                      std::pair{"2026-12-31", std::uint64_t{4702388648978895}}}) {
    EXPECT_EQ(get(fromFile.port(), std::string("/api/leaderboards/daily?day=") + day).json()["seed"], expected) << day;
  }
  const std::uint64_t seed = seedAndStop(fromFile, secret);
  ::setenv("RAIL_CLOUD_DAILY_SECRET", secret.c_str(), 1);
  CloudProcess fromEnvironment(folder.path(), {"--db", db});
  ::unsetenv("RAIL_CLOUD_DAILY_SECRET");
  EXPECT_EQ(seedAndStop(fromEnvironment, secret), seed);
  CloudProcess another(folder.path(), {"--db", db, "--daily-secret-file", other.string()});
  EXPECT_NE(seedAndStop(another, "another secret altogether"), seed);
  // Without one the service makes its own, which is none of these.
  CloudProcess own(folder.path(), {"--db", db});
  EXPECT_NE(own.log().find("made one and kept it in the database"), std::string::npos) << own.log();
  EXPECT_NE(seedAndStop(own, secret), seed);

  // A secret file whose first line is empty stops the start with a line naming the file.
  std::ofstream(folder.path() / "empty-secret") << "\n";
  try {
    CloudProcess refused(folder.path(), {"--db", db, "--daily-secret-file", (folder.path() / "empty-secret").string()});
    ADD_FAILURE() << "started with an empty secret";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot read the daily secret file"), std::string::npos) << error.what();
  }
}

TEST(DailySecret, AMadeSecretLastsAcrossRestartsAndInstancesOnOnePostgresAgree) {
  TempFolder folder;
  const std::string sqlite = (folder.path() / "kept.sqlite").string();
  CloudProcess first(folder.path(), {"--db", sqlite});
  const std::uint64_t seed = todaysBoard(first).value("seed", std::uint64_t{0});
  first.signal(SIGTERM);
  EXPECT_EQ(first.exitCode(), 0);
  CloudProcess again(folder.path(), {"--db", sqlite});
  EXPECT_NE(again.log().find("the one kept in the database"), std::string::npos) << again.log();
  EXPECT_EQ(todaysBoard(again)["seed"], seed);

  // Two instances starting at once on a new database: whichever keeps its secret first, both use it.
  PostgresCluster cluster(folder.path());
  std::unique_ptr<CloudProcess> instances[2];
  std::vector<std::thread> starting;
  for (int i = 0; i < 2; ++i) {
    std::filesystem::create_directories(folder.path() / std::to_string(i));
    starting.emplace_back([&, i] {
      instances[i] = std::make_unique<CloudProcess>(folder.path() / std::to_string(i),
                                                    std::vector<std::string>{"--db", cluster.url()});
    });
  }
  for (std::thread& thread : starting) thread.join();
  const Json one = todaysBoard(*instances[0]);
  EXPECT_EQ(todaysBoard(*instances[1])["seed"], one["seed"]);
  EXPECT_NE(one["seed"], seed);
  // The ticket of either instance plays the track the other announces.
  const std::string body = R"({"email":"agree@example.com","password":"secret123","password_confirmation":"secret123"})";
  const std::string token = postJson(instances[0]->port(), "/api/register", body).json().value("token", "");
  EXPECT_EQ(postJson(instances[1]->port(), "/api/runs", R"({"daily":true})", bearer(token)).json()["seed"], one["seed"]);
}

}  // namespace
}  // namespace rc::test
