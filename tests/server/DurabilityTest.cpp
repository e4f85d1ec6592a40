// A SIGKILL of the service in the middle of a load of stores loses no store it had answered.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "server/BackendParam.h"

namespace rc::test {
namespace {

class Durability : public OnEachBackend {};

TEST_P(Durability, EveryStoreAnsweredBeforeASigkillIsThereAfterTheRestart) {
  constexpr int kPlayers = 8;
  std::vector<Account> players;
  for (int i = 0; i < kPlayers; ++i) players.push_back(cloud().registerAccount(freshEmail("durable")));
  std::vector<std::atomic<int>> acknowledged(kPlayers);
  std::atomic<int> total{0};
  std::vector<std::thread> load;
  const int port = this->port();
  for (int p = 0; p < kPlayers; ++p) {
    load.emplace_back([&, p] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(5, 0);
      const httplib::Headers auth = {{"Authorization", "Bearer " + players[static_cast<std::size_t>(p)].token}};
      // Each upload beats the one before, so each one answered "uploaded" became the stored snapshot.
      for (int level = 1; level < 100000; ++level) {
        const std::string body = R"({"content":)" + jsonString(progressJson(level, 1, 0)) + "}";
        const auto reply = client.Post("/api/store/velnor", auth, body, "application/json");
        if (!reply || reply->status != 200) return;
        if (nlohmann::json::parse(reply->body).value("message", "") != "uploaded") return;
        acknowledged[static_cast<std::size_t>(p)] = level;
        ++total;
      }
    });
  }
  // Kill once a good load is under way (or after 20 s, should the load stall).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (total < 2000 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  const int beforeKill = total;
  EXPECT_EQ(cloud().restart(SIGKILL), 128 + SIGKILL);
  for (std::thread& thread : load) thread.join();
  EXPECT_GE(beforeKill, 2000);

  for (int p = 0; p < kPlayers; ++p) {
    SCOPED_TRACE(p);
    const HttpReply reply = postJson(cloud().port(), "/api/store/velnor",
                                     R"({"content":)" + jsonString(progressJson(0, 1, 0)) + "}",
                                     bearer(players[static_cast<std::size_t>(p)].token));
    ASSERT_EQ(reply.status, 200) << reply.body;
    ASSERT_EQ(reply.json()["message"], "fetch_me");
    const nlohmann::json stored = nlohmann::json::parse(reply.json()["content"].get<std::string>());
    // A store may have been written but not answered when the kill came: at least the last answered.
    EXPECT_GE(stored["maxScore"].get<double>(), acknowledged[static_cast<std::size_t>(p)]);
  }
  if (GetParam() == Backend::Sqlite) {
    EXPECT_EQ(cloud().query("PRAGMA integrity_check"), "ok");
  }
}

RC_ON_EACH_BACKEND(Durability);

}  // namespace
}  // namespace rc::test
