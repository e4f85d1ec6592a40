// Cheap attacks against the real executable, each while a watcher asks for the health check every
// 20 ms: slow clients, a flood of header lines, a flood of registrations. None of them may take
// the service down, keep others out or cost more than its limits.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <thread>

#include "server/CloudService.h"

namespace rc::test {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Asks for the health check over and over until destroyed; what it saw stays readable.
class HealthWatch {
 public:
  explicit HealthWatch(int port)
      : thread_([this, port] {
          while (!stop_) {
            const auto began = Clock::now();
            const int status = get(port, "/api/health").status;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
            {
              std::lock_guard lock(mutex_);
              millis_.push_back(ms);
              if (status != 200) ++failed_;
            }
            std::this_thread::sleep_for(20ms);
          }
        }) {}
  ~HealthWatch() { finish(); }

  void finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  /// Every probe answered 200; half of them within 100 ms and none slower than a generous second
  /// (this machine may be a busy one: the benchmark reports the real figures).
  void expectHealthy() {
    finish();
    ASSERT_GE(millis_.size(), 5u);
    EXPECT_EQ(failed_, 0u);
    std::vector<double> sorted = millis_;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_LT(sorted[sorted.size() / 2], 100.0);
    EXPECT_LT(sorted.back(), 1000.0) << "the slowest of " << sorted.size() << " probes";
  }

 private:
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<double> millis_;
  std::size_t failed_ = 0;
  std::thread thread_;
};

long residentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

int store(int port, const Account& account) {
  return postJson(port, "/api/store/velnor", R"({"content":)" + jsonString(progressJson(3, 1, 9)) + "}",
                  bearer(account.token))
      .status;
}

TEST(Attack, SlowClientsHoldNoWorkerAndOthersAreServedMeanwhile) {
  CloudService cloud(Backend::Sqlite);
  const Account player = cloud.registerAccount("patient@example.com");
  HealthWatch watch(cloud.port());
  // 40 connections that trickle a header byte every 100 ms, and 40 whose body never comes in
  // full (more than the 16 handler threads the service has), from several addresses.
  std::vector<int> trickling;
  std::vector<int> shortBodies;
  for (int i = 0; i < 40; ++i) {
    const std::string source = "127.6.0." + std::to_string(1 + i % 8);
    trickling.push_back(connectFrom(cloud.port(), source));
    ::send(trickling.back(), "GET /api/health HTTP/1.1\r\nX-Slow: ", 34, MSG_NOSIGNAL);
    shortBodies.push_back(connectFrom(cloud.port(), source));
    const std::string head = "POST /api/store/velnor HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n" +
                             bearer(player.token) + "Content-Length: 1000\r\n\r\n{\"content\":";
    ::send(shortBodies.back(), head.data(), head.size(), MSG_NOSIGNAL);
  }
  int served = 0;
  for (const auto end = Clock::now() + 3s; Clock::now() < end;) {
    for (const int sock : trickling) ::send(sock, "x", 1, MSG_NOSIGNAL);
    EXPECT_EQ(store(cloud.port(), player), 200);
    ++served;
    std::this_thread::sleep_for(100ms);
  }
  watch.expectHealthy();
  EXPECT_GT(served, 5);
  for (const int sock : trickling) ::close(sock);
  for (const int sock : shortBodies) ::close(sock);
}

// In the sanitizer build freed blocks wait in a quarantine of up to 256 MiB before they are reused,
// which would count as resident; a small one lets the figure show what the service holds.
class SmallQuarantine {
 public:
  SmallQuarantine() {
    const char* given = std::getenv("ASAN_OPTIONS");
    saved_ = given ? given : "";
    ::setenv("ASAN_OPTIONS", (saved_ + (saved_.empty() ? "" : ":") + "quarantine_size_mb=1").c_str(), 1);
  }
  ~SmallQuarantine() {
    if (saved_.empty()) ::unsetenv("ASAN_OPTIONS");
    if (!saved_.empty()) ::setenv("ASAN_OPTIONS", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

TEST(Attack, AFloodOfHeaderLinesCostsItsLimitAndNoMore) {
  std::optional<SmallQuarantine> quarantine(std::in_place);
  CloudService cloud(Backend::Sqlite);
  quarantine.reset();
  HealthWatch watch(cloud.port());
  const long before = residentKiB(cloud.process().pid());
  // Eight clients sending header lines that never end, for two seconds: each connection is refused
  // once its head passes the limit, and the client opens the next one.
  std::vector<std::thread> flooders;
  std::atomic<int> refused{0};
  std::atomic<int> connections{0};
  const auto end = Clock::now() + 2s;
  for (int i = 0; i < 8; ++i) {
    flooders.emplace_back([&, i] {
      std::string lines;
      for (int n = 0; n < 4096; ++n) lines += "X-Flood: " + std::to_string(n) + "\r\n";
      while (Clock::now() < end) {
        const int sock = connectFrom(cloud.port(), "127.7.0." + std::to_string(i + 1));
        ++connections;
        ::send(sock, "GET /api/health HTTP/1.1\r\n", 26, MSG_NOSIGNAL);
        for (std::size_t sent = 0; sent < (64u << 20);) {
          const ssize_t n = ::send(sock, lines.data(), lines.size(), MSG_NOSIGNAL);
          if (n <= 0) break;  // the service closed the connection
          sent += static_cast<std::size_t>(n);
        }
        char answer[13] = {};
        if (::recv(sock, answer, 12, MSG_WAITALL) == 12 && std::string(answer) == "HTTP/1.1 431") ++refused;
        ::close(sock);
      }
    });
  }
  for (std::thread& flooder : flooders) flooder.join();
  watch.expectHealthy();
  EXPECT_GE(refused, 8);
  EXPECT_GE(refused, connections / 2) << "most floods are answered 431 before the service closes them";
  EXPECT_LT(residentKiB(cloud.process().pid()) - before, 64 * 1024) << "KiB more than before the flood";
}

TEST(Attack, AFloodOfRegistrationsStallsNeitherStoresNorHealth) {
  CloudService cloud(Backend::Sqlite);
  const Account player = cloud.registerAccount("steady@example.com");
  HealthWatch watch(cloud.port());
  std::atomic<bool> stop{false};
  std::atomic<int> registered{0};
  std::atomic<int> busy{0};
  std::vector<std::thread> flood;
  for (int t = 0; t < 32; ++t) {
    flood.emplace_back([&, t] {
      for (int n = 0; !stop; ++n) {
        const std::string email = "flood" + std::to_string(t) + "x" + std::to_string(n) + "@example.com";
        const int status = postJson(cloud.port(), "/api/register",
                                    R"({"email":")" + email +
                                        R"(","password":"secret123","password_confirmation":"secret123"})",
                                    "", freshSource())
                               .status;
        if (status == 200) ++registered;
        if (status == 503) ++busy;
      }
    });
  }
  // Every store during the flood is answered (with the handler threads all waiting on the hash
  // queue they would time out instead).
  int stores = 0;
  for (const auto end = Clock::now() + 3s; Clock::now() < end; ++stores) EXPECT_EQ(store(cloud.port(), player), 200);
  stop = true;
  for (std::thread& thread : flood) thread.join();
  watch.expectHealthy();
  EXPECT_GE(stores, 3);
  EXPECT_GT(registered, 0);
  // How many found the hashing queue full (503 at once) depends on the machine's speed.
  std::printf("%d registered, %d turned away busy\n", registered.load(), busy.load());
}

}  // namespace
}  // namespace rc::test
