// Load on the cloud service over loopback: the real rail-cloud started on a temporary SQLite file
// and on a throwaway PostgreSQL cluster, driven by client threads with keep-alive connections, at
// each of the given connection counts. Prints requests per second with the median and
// 99th-percentile latency of stores (kept), fetches (a store answered with the snapshot the
// service holds), reads of the full all-time and daily boards and of the page that shows both,
// and logins, the service's resident memory, and the time a
// login takes for a wrong password against an unknown e-mail (they should match). Then the
// service's memory with 10,000 idle and 500 slow connections and the health check's time meanwhile,
// and the own-rank read of the first and the last of 1,000,000 players on both databases. The
// service's CPU time per request tells what the machine could serve when it is not shared with
// the load generator and other work: about the number of cores divided by it.
//
//   bench_cloud [seconds per phase, default 4] [connection counts, default 1,16,64,256, or -]

#include <httplib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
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
#include "auth/Tokens.h"
#include "runs/DailyTrack.h"
#include "runs/RunStore.h"
#include "runs/UnixTime.h"
#include "store/CloudStore.h"
#include "store/SqlDatabase.h"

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

// Players on both boards, as many as a read shows and more: each account made and its run of
// today's daily track ranked by the store's own code, as a registration and a verified run are (a
// daily ticket, its report, a worker's claim and the verdict of its level). What the replay itself
// costs is verify_bench.sh's to time.
constexpr int kBoardPlayers = 200;

void fillBoards(const std::string& database, const std::string& stem) {
  auto db = rc::cloud::openDatabase(database, 2);
  rc::cloud::CloudStore store(*db);
  rc::cloud::RunStore runs(*db);
  const std::int64_t now = rc::cloud::unixSeconds();
  const std::string today = rc::cloud::utcDay(now);
  for (int i = 0; i < kBoardPlayers; ++i) {
    const std::optional<std::int64_t> account =
        store.createAccount({stem + "board" + std::to_string(i) + "@bench.example", "not a password hash", now},
                            std::nullopt, {rc::cloud::tokenHash(rc::cloud::newToken()), now, now + 3600});
    if (!account) throw std::runtime_error("a board player could not be made");
    const rc::cloud::RunTicket ticket = runs.issue(*account, 0, now, now + 3600, today);
    runs.report(*account, ticket.run, i * 7 % 150, "a record", now);
    const std::optional<rc::cloud::ClaimedRun> claimed = runs.claim(now, now - 120, "bench");
    if (!claimed || claimed->run != ticket.run) throw std::runtime_error("the board's run was not queued");
    runs.finish(*claimed, {.verified = true, .level = claimed->reportedLevel, .reason = {}}, rc::cloud::unixMillis());
  }
}

// Reads of `path` on every connection, each answered with full boards: `entry` (what each entry
// holds once) `entries` times in its body.
Phase readBoard(CloudProcess& cloud, std::vector<httplib::Client>& clients, int threads, double seconds,
                const std::string& path, const std::string& entry, int entries) {
  return run(cloud.pid(), threads, seconds, [&](int t, long) {
    const auto reply = clients[static_cast<std::size_t>(t)].Get(path);
    if (!reply || reply->status != 200) return false;
    int found = 0;
    for (std::size_t at = reply->body.find(entry); at != std::string::npos; at = reply->body.find(entry, at + 1)) ++found;
    return found == entries;
  });
}

void measureStoresAndReads(const char* backend, CloudProcess& cloud, const std::string& database, int threads,
                           double seconds) {
  const int port = cloud.port();
  // Two players a connection: the service admits at most 1,000 registrations an hour in all.
  const std::vector<std::string> tokens = registerPlayers(port, threads * 2, std::string(backend) + "-");
  std::vector<httplib::Client> clients;
  for (int t = 0; t < threads; ++t) clients.push_back(client(port));
  // Each upload beats the one before: every one is kept.
  const Phase stores = run(cloud.pid(), threads, seconds, [&](int t, long i) {
    const std::string& token = tokens[static_cast<std::size_t>(t * 2 + i % 2)];
    const int level = static_cast<int>(i / 2) + 1;
    const auto reply = clients[static_cast<std::size_t>(t)].Post(
        "/api/store/velnor", {{"Authorization", "Bearer " + token}}, body({{"content", progress(level, 5)}}),
        "application/json");
    return reply && reply->status == 200;
  });
  print((std::string("store (") + backend + ")").c_str(), stores, cloud);
  // Every upload falls behind the stored one: the service reads its snapshot and sends it back.
  const Phase fetches = run(cloud.pid(), threads, seconds, [&](int t, long i) {
    const std::string& token = tokens[static_cast<std::size_t>(t * 2 + i % 2)];
    const auto reply = clients[static_cast<std::size_t>(t)].Post(
        "/api/store/velnor", {{"Authorization", "Bearer " + token}}, body({{"content", progress(0, 0)}}),
        "application/json");
    return reply && reply->status == 200 && reply->body.find("fetch_me") != std::string::npos;
  });
  print((std::string("fetch (") + backend + ")").c_str(), fetches, cloud);
  fillBoards(database, backend + std::to_string(threads));
  print((std::string("leaderboard top 50 (") + backend + ")").c_str(),
        readBoard(cloud, clients, threads, seconds, "/api/leaderboards/leaderboard?limit=50", "\"run\":", 50), cloud);
  // 50 entries and the own entry's place, which is null without a token.
  print((std::string("daily board top 50 (") + backend + ")").c_str(),
        readBoard(cloud, clients, threads, seconds, "/api/leaderboards/daily?limit=50", "\"run\":", 50), cloud);
  print((std::string("page, both top 50s (") + backend + ")").c_str(),
        readBoard(cloud, clients, threads, seconds, "/", "<td class=\"rank\">", 100), cloud);
}

void measureLogins(const char* backend, CloudProcess& cloud, int threads, double seconds) {
  const int port = cloud.port();
  registerPlayers(port, 1, std::string("login-") + backend);
  const std::string email = std::string("login-") + backend + "0@bench.example";
  std::atomic<long> busy{0};
  // Each login from an address of its own (a new connection each), as players come: the limits
  // count attempts per address and per e-mail, and these are right passwords.
  const Phase logins = run(cloud.pid(), threads, seconds, [&](int, long) {
    const rc::test::HttpReply reply = rc::test::postJson(
        port, "/api/login", body({{"email", email}, {"password", "bench-password"}}), "", rc::test::freshSource());
    if (reply.status == 503) ++busy;
    return reply.status == 200;
  });
  print((std::string("login (argon2id, ") + backend + ")").c_str(), logins, cloud);
  std::printf("%-30s %.0f logins/s let in; %ld of %ld answered 503 busy at once (the hashing queue was full)\n", "",
              static_cast<double>(logins.requests - logins.failures) / logins.seconds, busy.load(), logins.requests);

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
    wrong += timeLogin(email);
    unknown += timeLogin("nobody" + std::to_string(i) + "@bench.example");
  }
  std::printf("%-30s wrong password %.1f ms, unknown e-mail %.1f ms (mean of 4)\n", "login refusal time", wrong / 4,
              unknown / 4);
}

// 10,000 connections that send nothing and 500 that trickle a header byte every 100 ms, from
// many loopback addresses: the service's memory, and the health check's time meanwhile.
void measureIdleAndSlow(CloudProcess& cloud) {
  const long before = residentKiB(cloud.pid(), "VmRSS:");
  std::vector<int> idle;
  std::vector<int> slow;
  const auto open = [&](int i) { return rc::test::connectFrom(cloud.port(), "127.9.0." + std::to_string(1 + i % 100)); };
  for (int i = 0; i < 10000; ++i) {
    if (const int sock = open(i); sock >= 0) idle.push_back(sock);
  }
  for (int i = 0; i < 500; ++i) {
    if (const int sock = open(i); sock >= 0) {
      ::send(sock, "GET / HTTP/1.1\r\nX-Slow: ", 24, MSG_NOSIGNAL);
      slow.push_back(sock);
    }
  }
  std::vector<double> health;
  for (const auto end = Clock::now() + std::chrono::seconds(5); Clock::now() < end;) {
    for (const int sock : slow) ::send(sock, "x", 1, MSG_NOSIGNAL);
    const auto began = Clock::now();
    const int status = rc::test::get(cloud.port(), "/api/health").status;
    health.push_back(status == 200 ? std::chrono::duration<double, std::milli>(Clock::now() - began).count() : 1e9);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::sort(health.begin(), health.end());
  std::printf("%-30s %zu idle + %zu slow connections: rss %ld MiB (%ld MiB before), health p50 %.2f ms, max %.2f ms\n",
              "idle and slow clients", idle.size(), slow.size(), residentKiB(cloud.pid(), "VmRSS:") / 1024,
              before / 1024, health[health.size() / 2], health.back());
  for (const int sock : idle) ::close(sock);
  for (const int sock : slow) ::close(sock);
}

// 1,000,000 players with a score each, and each with a level of today's daily track, put
// straight into the database, and the own-rank read of the best and of the last of them through
// the service on both boards; beside it the count of better scores that the all-time rank used to
// be (the before figure).
void measureOwnRank(const char* backend, const std::filesystem::path& dir, const std::string& database) {
  constexpr std::int64_t kPlayers = 1000000;
  {
    CloudProcess creator(dir, {"--db", database});  // creates the schema
    creator.signal(SIGTERM);
    creator.exitCode();
  }
  const std::string first = rc::cloud::newToken();
  const std::string last = rc::cloud::newToken();
  const std::string today = rc::cloud::utcDay(rc::cloud::unixSeconds());
  {
    auto db = rc::cloud::openDatabase(database, 2);
    db->write([&](rc::cloud::SqlConnection& sql) {
      for (std::int64_t start = 1; start <= kPlayers; start += 500) {
        // PostgreSQL numbers its rows itself unless told to take these.
        std::string accounts = std::string("INSERT INTO accounts (id, email, password_hash, created_at) ") +
                               (database.starts_with("postgres") ? "OVERRIDING SYSTEM VALUE " : "") + "VALUES ";
        // Every ranked score names the verified run that reached it; a rank read never looks at the run.
        std::string scores = "INSERT INTO scores (account_id, score, reached_at, run_id) VALUES ";
        // And each played today's daily track: a day as busy as the whole board, levels with many ties.
        std::string daily = "INSERT INTO daily_scores (day, account_id, level, reached_at, run_id) VALUES ";
        for (std::int64_t id = start; id < start + 500 && id <= kPlayers; ++id) {
          const std::string sep = id == start ? "" : ",";
          accounts += sep + "(" + std::to_string(id) + ",'p" + std::to_string(id) + "@bench.example','x',0)";
          // Scores spread over the whole range, the first player best, the last worst.
          scores += sep + "(" + std::to_string(id) + "," + std::to_string((kPlayers - id) * 2000 + id % 7) + "," +
                    std::to_string(id) + "," + std::to_string(id) + ")";
          daily += sep + "('" + today + "'," + std::to_string(id) + "," + std::to_string((kPlayers - id) / 10) + "," +
                   std::to_string(id) + "," + std::to_string(id) + ")";
        }
        sql.run(accounts);
        sql.run(scores);
        sql.run(daily);
      }
      for (const auto& [token, id] : {std::pair{first, std::int64_t{1}}, std::pair{last, kPlayers}}) {
        sql.run("INSERT INTO tokens (token_hash, account_id, created_at, expires_at) VALUES ($1, $2, 0, $3)",
                {rc::cloud::tokenHash(token), id, std::int64_t{1} << 40});
      }
    });
    rc::cloud::CloudStore(*db).rebuildRankTree();
    // The rank as it was read before: a count of the better scores.
    for (const std::int64_t id : {std::int64_t{1}, kPlayers}) {
      const auto began = Clock::now();
      int reads = 0;
      for (; reads < 20 || Clock::now() - began < std::chrono::seconds(1); ++reads) {
        db->read([&](rc::cloud::SqlConnection& sql) {
          sql.run("SELECT COUNT(*) FROM scores h WHERE h.score > (SELECT score FROM scores WHERE account_id = $1)", {id});
        });
      }
      std::printf("%-30s %s player of 1M: %.0f reads/s (counting better scores, as before)\n", "own rank before",
                  id == 1 ? "first" : "last", reads / std::chrono::duration<double>(Clock::now() - began).count());
    }
  }
  CloudProcess cloud(dir, {"--db", database});
  for (const auto& [token, name] : {std::pair{first, "first"}, std::pair{last, "last"}}) {
    auto c = client(cloud.port());
    const Phase reads = run(cloud.pid(), 1, 2, [&](int, long) {
      const auto reply = c.Get("/api/leaderboards/leaderboard?limit=1", {{"Authorization", "Bearer " + token}});
      return reply && reply->status == 200 && reply->body.find("\"me\":{") != std::string::npos;
    });
    print((std::string("own rank, ") + name + " of 1M (" + backend + ")").c_str(), reads, cloud);
    // Today's board counts the better levels of the day for the own rank.
    const Phase daily = run(cloud.pid(), 1, 2, [&](int, long) {
      const auto reply = c.Get("/api/leaderboards/daily?limit=1", {{"Authorization", "Bearer " + token}});
      return reply && reply->status == 200 && reply->body.find("\"me\":{") != std::string::npos;
    });
    print((std::string("daily own rank, ") + name + " of 1M (" + backend + ")").c_str(), daily, cloud);
  }
  cloud.signal(SIGTERM);
  cloud.exitCode();
}

// "1,16,64,256"; "-" for none (only the idle clients and the own rank).
std::vector<int> connectionCounts(const char* text) {
  std::vector<int> counts;
  if (std::string(text) == "-") return counts;
  for (std::string rest = text; !rest.empty();) {
    const std::size_t comma = rest.find(',');
    counts.push_back(std::stoi(rest.substr(0, comma)));
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
  }
  return counts;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::stod(argv[1]) : 4;
  const std::vector<int> counts = connectionCounts(argc > 2 ? argv[2] : "1,16,64,256");
  signal(SIGPIPE, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  // The load comes from one loopback address: no limit of connections or registrations per address.
  const std::vector<std::string> open = {"--registrations-per-address", "1000000", "--max-connections-per-address", "0"};
  const auto with = [&](std::vector<std::string> args) {
    args.insert(args.end(), open.begin(), open.end());
    return args;
  };
  try {
    for (const int threads : counts) {
      rc::test::TempFolder folder;
      CloudProcess cloud(folder.path(), with({"--db", (folder.path() / "bench.sqlite").string()}));
      std::printf("rail-cloud on SQLite, %d connections, %.0f s per phase\n", threads, seconds);
      measureStoresAndReads("sqlite", cloud, (folder.path() / "bench.sqlite").string(), threads, seconds);
      measureLogins("sqlite", cloud, threads, seconds);
      cloud.signal(SIGTERM);
      cloud.exitCode();
    }
    for (const int threads : counts) {
      rc::test::TempFolder folder;
      rc::test::PostgresCluster cluster(folder.path());
      CloudProcess cloud(folder.path(), with({"--db", cluster.url()}));
      std::printf("rail-cloud on PostgreSQL, %d connections\n", threads);
      measureStoresAndReads("postgresql", cloud, cluster.url(), threads, seconds);
      measureLogins("postgresql", cloud, threads, seconds);
      cloud.signal(SIGTERM);
      cloud.exitCode();
    }
    {
      rc::test::TempFolder folder;
      CloudProcess cloud(folder.path(), {"--db", (folder.path() / "idle.sqlite").string()});
      measureIdleAndSlow(cloud);
      cloud.signal(SIGTERM);
      cloud.exitCode();
    }
    {
      rc::test::TempFolder folder;
      measureOwnRank("sqlite", folder.path(), (folder.path() / "rank.sqlite").string());
    }
    {
      rc::test::TempFolder folder;
      rc::test::PostgresCluster cluster(folder.path());
      measureOwnRank("postgresql", folder.path(), cluster.url());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_cloud: %s\n", error.what());
    return 1;
  }
  return 0;
}
