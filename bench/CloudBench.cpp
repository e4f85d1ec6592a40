// Load on the cloud service over loopback: the real rail-cloud started on a temporary SQLite file
// and on a throwaway PostgreSQL cluster, driven by client threads with keep-alive connections.
// Prints requests per second with the median and 99th-percentile latency of stores, leaderboard
// reads and logins, the service's resident memory, and the time a login takes for a wrong password
// against an unknown e-mail (they should match). The service's CPU time per request tells what the
// machine could serve when it is not shared with the load generator and other work: about the
// number of cores divided by it.
//
//   bench_cloud [seconds per phase, default 4] [client threads, default 16]

#include <httplib.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "server/CloudProcess.h"
#include "server/PostgresCluster.h"
#include "server/RawHttp.h"
#include "server/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using rc::test::CloudProcess;

std::string progress(int maxScore, int coins) {
  return R"({"maxScore":)" + std::to_string(maxScore) + R"(,"coins":)" + std::to_string(coins) +
         R"(,"ids":[],"activeSkinId":1,"boughtSkins":[{"id":1}],"nextNoDuplicates":0,"duplicatesInRow":0,)"
         R"("longetivityIndex":0,"muteMusic":false,"muteSfx":false,"graphicQuality":1,)"
         R"("games_since_reward_ad_1":0,"games_since_reward_ad_2":0,"games_since_reward_ad_3":0})";
}

std::string body(const nlohmann::json& json) { return json.dump(); }

httplib::Client client(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_keep_alive(true);
  c.set_tcp_nodelay(true);
  c.set_read_timeout(30, 0);
  return c;
}

long residentKiB(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// CPU time the process has used so far, in seconds (user and system).
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i >= 14) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Phase {
  long requests = 0;
  long failures = 0;
  double seconds = 0;
  double p50 = 0;
  double p99 = 0;
  double serviceCpu = 0;  ///< CPU seconds the service used during the phase
};

// Runs `request` (one call; true when answered as hoped) on `threads` threads for `seconds`.
template <class Request>
Phase run(pid_t service, int threads, double seconds, Request request) {
  const double cpuBefore = cpuSeconds(service);
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(threads));
  std::atomic<long> failures{0};
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  const auto start = Clock::now();
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      auto& mine = latencies[static_cast<std::size_t>(t)];
      for (long i = 0; Clock::now() < end; ++i) {
        const auto before = Clock::now();
        if (!request(t, i)) ++failures;
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
      }
    });
  }
  for (auto& worker : workers) worker.join();
  Phase phase;
  phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  phase.serviceCpu = cpuSeconds(service) - cpuBefore;
  std::vector<double> all;
  for (const auto& mine : latencies) all.insert(all.end(), mine.begin(), mine.end());
  std::sort(all.begin(), all.end());
  phase.requests = static_cast<long>(all.size());
  phase.failures = failures;
  if (!all.empty()) {
    phase.p50 = all[all.size() / 2];
    phase.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  }
  return phase;
}

void print(const char* what, const Phase& phase, const CloudProcess& cloud) {
  std::printf("%-30s %7.0f req/s  p50 %6.2f ms  p99 %6.2f ms  service CPU %5.0f us/req  failed %ld  rss %ld MiB "
              "(peak %ld MiB)\n",
              what, static_cast<double>(phase.requests) / phase.seconds, phase.p50, phase.p99,
              phase.requests ? phase.serviceCpu * 1e6 / static_cast<double>(phase.requests) : 0.0, phase.failures,
              residentKiB(cloud.pid(), "VmRSS:") / 1024, residentKiB(cloud.pid(), "VmHWM:") / 1024);
  std::fflush(stdout);
}

// Registers `count` accounts, eight at a time (each registration hashes a password).
std::vector<std::string> registerPlayers(int port, int count, const std::string& stem) {
  std::vector<std::string> tokens(static_cast<std::size_t>(count));
  std::vector<std::thread> registering;
  for (int lane = 0; lane < 8; ++lane) {
    registering.emplace_back([&, lane] {
      auto c = client(port);
      for (int i = lane; i < count; i += 8) {
        const std::string email = stem + std::to_string(i) + "@bench.example";
        const auto reply = c.Post("/api/register",
                                  body({{"email", email}, {"password", "bench-password"},
                                        {"password_confirmation", "bench-password"}, {"content", progress(0, 0)}}),
                                  "application/json");
        if (reply && reply->status == 200) tokens[static_cast<std::size_t>(i)] = nlohmann::json::parse(reply->body)["token"];
      }
    });
  }
  for (std::thread& thread : registering) thread.join();
  for (const std::string& token : tokens) {
    if (token.empty()) throw std::runtime_error("a registration failed");
  }
  return tokens;
}

void measureStoresAndReads(const char* backend, CloudProcess& cloud, int threads, double seconds) {
  const int port = cloud.port();
  const std::vector<std::string> tokens = registerPlayers(port, threads * 4, std::string(backend) + "-");
  std::vector<httplib::Client> clients;
  for (int t = 0; t < threads; ++t) clients.push_back(client(port));
  // Every fourth upload falls behind the stored one, so both answers are in the mix.
  const Phase stores = run(cloud.pid(), threads, seconds, [&](int t, long i) {
    const std::string& token = tokens[static_cast<std::size_t>(t * 4 + i % 4)];
    const int level = static_cast<int>(i / 4) + (i % 4 == 3 ? -2 : 1);
    const auto reply = clients[static_cast<std::size_t>(t)].Post(
        "/api/store/velnor", {{"Authorization", "Bearer " + token}}, body({{"content", progress(level, 5)}}),
        "application/json");
    return reply && reply->status == 200;
  });
  print((std::string("store (") + backend + ")").c_str(), stores, cloud);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    clients[0].Post("/api/leaderboards/leaderboard", {{"Authorization", "Bearer " + tokens[i]}},
                    body({{"score", static_cast<int>(i * 7 % 50)}}), "application/json");
  }
  const Phase reads = run(cloud.pid(), threads, seconds, [&](int t, long) {
    const auto reply = clients[static_cast<std::size_t>(t)].Get("/api/leaderboards/leaderboard?limit=50");
    return reply && reply->status == 200;
  });
  print((std::string("leaderboard top 50 (") + backend + ")").c_str(), reads, cloud);
}

void measureLogins(CloudProcess& cloud, int threads, double seconds) {
  const int port = cloud.port();
  registerPlayers(port, 1, "login-");
  std::vector<httplib::Client> clients;
  for (int t = 0; t < threads; ++t) clients.push_back(client(port));
  std::atomic<long> busy{0};
  const Phase logins = run(cloud.pid(), threads, seconds, [&](int t, long) {
    const auto reply = clients[static_cast<std::size_t>(t)].Post(
        "/api/login", body({{"email", "login-0@bench.example"}, {"password", "bench-password"}}), "application/json");
    if (reply && reply->status == 503) ++busy;
    return reply && reply->status == 200;
  });
  print("login (argon2id, sqlite)", logins, cloud);
  std::printf("%-30s %ld of %ld answered 503 busy (the hashing queue was full)\n", "", busy.load(), logins.requests);

  // One at a time, each from an address of its own, so the login limit stays out of the way.
  const auto timeLogin = [&](const std::string& email) {
    const auto before = Clock::now();
    rc::test::postJson(port, "/api/login", body({{"email", email}, {"password", "not-the-password"}}), "",
                       rc::test::freshSource());
    return std::chrono::duration<double, std::milli>(Clock::now() - before).count();
  };
  double wrong = 0;
  double unknown = 0;
  for (int i = 0; i < 4; ++i) {
    wrong += timeLogin("login-0@bench.example");
    unknown += timeLogin("nobody" + std::to_string(i) + "@bench.example");
  }
  std::printf("%-30s wrong password %.1f ms, unknown e-mail %.1f ms (mean of 4)\n", "login refusal time", wrong / 4,
              unknown / 4);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::stod(argv[1]) : 4;
  const int threads = argc > 2 ? std::stoi(argv[2]) : 16;
  signal(SIGPIPE, SIG_IGN);
  try {
    {
      rc::test::TempFolder folder;
      CloudProcess cloud(folder.path(), {"--db", (folder.path() / "bench.sqlite").string()});
      std::printf("rail-cloud on SQLite, %d client threads, %.0f s per phase\n", threads, seconds);
      measureStoresAndReads("sqlite", cloud, threads, seconds);
      measureLogins(cloud, threads, seconds);
      cloud.signal(SIGTERM);
      cloud.exitCode();
    }
    {
      rc::test::TempFolder folder;
      rc::test::PostgresCluster cluster(folder.path());
      CloudProcess cloud(folder.path(), {"--db", cluster.url()});
      std::printf("rail-cloud on PostgreSQL\n");
      measureStoresAndReads("postgresql", cloud, threads, seconds);
      cloud.signal(SIGTERM);
      cloud.exitCode();
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_cloud: %s\n", error.what());
    return 1;
  }
  return 0;
}
