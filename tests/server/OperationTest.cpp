// The service as an operator runs it: a clean stop on SIGTERM, a log without secrets, TLS, and
// thousands of idle connections that do not keep others out.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server/CloudService.h"

namespace rc::test {
namespace {

// A kept-alive connection of the test's own: the service has accepted it once its first answer came.
class KeptConnection {
 public:
  explicit KeptConnection(int port) : sock_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::connect(sock_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    send("GET /api/health HTTP/1.1\r\nHost: x\r\n\r\n");
    // The health answer is small and ends with its JSON object.
    std::string answer;
    char buffer[512];
    while (answer.find("\"}") == std::string::npos) {
      const ssize_t n = ::recv(sock_, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      answer.append(buffer, static_cast<std::size_t>(n));
    }
    accepted_ = answer.rfind("HTTP/1.1 200", 0) == 0;
  }
  ~KeptConnection() { ::close(sock_); }

  bool accepted() const { return accepted_; }
  void send(const std::string& bytes) { ::send(sock_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  /// Everything until the service closes the connection.
  std::string rest() {
    std::string text;
    char buffer[4096];
    while (true) {
      const ssize_t n = ::recv(sock_, buffer, sizeof buffer, 0);
      if (n <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }

 private:
  int sock_;
  bool accepted_ = false;
};

TEST(Operation, SigtermAnswersTheRequestsThatHaveArrivedAndExitsCleanly) {
  CloudService cloud(Backend::Sqlite);
  // Six logins (each hashing for tens of milliseconds) on connections the service holds, all sent
  // before the signal: on loopback a sent request is in the service's socket when send returns.
  // Six accounts: a burst for one would be slowed by the login limit.
  std::vector<std::unique_ptr<KeptConnection>> connections;
  for (int i = 0; i < 6; ++i) {
    cloud.registerAccount("sigterm" + std::to_string(i) + "@example.com", "secret123");
    connections.push_back(std::make_unique<KeptConnection>(cloud.port()));
    ASSERT_TRUE(connections.back()->accepted());
  }
  for (std::size_t i = 0; i < connections.size(); ++i) {
    const std::string body = R"({"email":"sigterm)" + std::to_string(i) + R"(@example.com","password":"secret123"})";
    connections[i]->send("POST /api/login HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n" + body);
  }
  cloud.process().signal(SIGTERM);
  for (auto& connection : connections) EXPECT_EQ(connection->rest().substr(0, 12), "HTTP/1.1 200");
  EXPECT_EQ(cloud.process().exitCode(), 0);
  const std::string log = cloud.process().log();
  EXPECT_NE(log.find("\"event\":\"stopping\""), std::string::npos);
  EXPECT_NE(log.find("\"event\":\"stopped\""), std::string::npos);
  cloud.restart(SIGTERM);  // leaves a running service for the destructor to stop
}

TEST(Operation, TheLogHasOneJsonLinePerRequestAndNoBodyPasswordOrToken) {
  CloudService cloud(Backend::Sqlite);
  const std::string content = progressJson(4, 1, 77);
  const Account ann = cloud.registerAccount("logged@example.com", "hunter2-secret", content);
  postJson(cloud.port(), "/api/login", R"({"email":"logged@example.com","password":"wrong-secret"})");
  postJson(cloud.port(), "/api/store/velnor", R"({"content":)" + jsonString(content) + "}", bearer(ann.token));
  get(cloud.port(), "/api/leaderboards/leaderboard?limit=3&token=" + ann.token);
  const std::string log = cloud.process().log();
  for (const std::string& secret : {std::string("hunter2-secret"), std::string("wrong-secret"), ann.token,
                                    std::string("longetivityIndex"), std::string("logged@example.com")}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
  int requests = 0;
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = log.find('\n', start);
    const nlohmann::json line = nlohmann::json::parse(log.substr(start, end - start), nullptr, false);
    ASSERT_TRUE(line.is_object()) << log.substr(start, end - start);
    if (line.contains("method")) {
      ++requests;
      EXPECT_TRUE(line["path"].is_string() && line["status"].is_number() && line["ms"].is_number());
    }
    start = end + 1;
  }
  EXPECT_EQ(requests, 4);
}

TEST(Operation, BehindABalancerTheLoginLimitCountsTheAddressTheBalancerAdded) {
  TempFolder folder;
  CloudProcess cloud(folder.path(), {"--db", (folder.path() / "proxy.sqlite").string(), "--trust-forwarded-for"});
  const auto login = [&](const std::string& forwarded, int n) {
    return postJson(cloud.port(), "/api/login",
                    R"({"email":"nobody)" + std::to_string(n) + R"(@example.com","password":"secret123"})",
                    "X-Forwarded-For: " + forwarded + "\r\n")
        .status;
  };
  // The client may send any X-Forwarded-For of its own; the balancer appends what it saw.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(login(std::to_string(i) + ".9.9.9, 203.0.113.7", i), 422);
  EXPECT_EQ(login("8.8.8.8, 203.0.113.7", 20), 429);
  EXPECT_EQ(login("203.0.113.8", 21), 422);
  // A second header line cannot pick the address either: the last entry of the last line counts.
  EXPECT_EQ(login("203.0.113.8\r\nX-Forwarded-For: 8.8.8.8, 203.0.113.7", 22), 429);
  EXPECT_NE(cloud.log().find("\"client\":\"203.0.113.7\""), std::string::npos);
  cloud.signal(SIGTERM);
  EXPECT_EQ(cloud.exitCode(), 0);
}

// The status of a registration from `source`.
int registerFrom(int port, const std::string& email, const std::string& source) {
  return postJson(port, "/api/register",
                  R"({"email":")" + email + R"(","password":"secret123","password_confirmation":"secret123"})", "",
                  source)
      .status;
}

TEST(Operation, SettingsComeFromTheEnvironmentAndAFileAndTheDatabaseIsTheOwnersAlone) {
  TempFolder folder;
  std::filesystem::permissions(folder.path(), std::filesystem::perms::all);  // a folder open to all
  const std::filesystem::path database = folder.path() / "configured.sqlite";
  const std::filesystem::path config = folder.path() / "rail-cloud.toml";
  std::ofstream(config) << "db = \"" << database.string() << "\"\n";
  ::setenv("RAIL_CLOUD_REGISTRATIONS_PER_ADDRESS", "1", 1);
  CloudProcess cloud(folder.path(), {"--config", config.string()});
  ::unsetenv("RAIL_CLOUD_REGISTRATIONS_PER_ADDRESS");
  const auto registerAs = [&](const std::string& email) { return registerFrom(cloud.port(), email, "127.5.0.1"); };
  EXPECT_EQ(registerAs("first@example.com"), 200);
  EXPECT_EQ(registerAs("second@example.com"), 429);
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const auto file = std::filesystem::path(database.string() + suffix);
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
        << file;
  }
  cloud.signal(SIGTERM);
  EXPECT_EQ(cloud.exitCode(), 0);
}

TEST(Operation, MetricsCountRequestsByRouteAndStatusAndRefusalsByLimit) {
  TempFolder folder;
  CloudProcess cloud(folder.path(), {"--registrations-per-address", "1"});
  const auto registerAs = [&](const std::string& email) { return registerFrom(cloud.port(), email, "127.5.1.1"); };
  EXPECT_EQ(registerAs("counted@example.com"), 200);
  EXPECT_EQ(registerAs("refused@example.com"), 429);
  EXPECT_EQ(get(cloud.port(), "/api/nothing/7").status, 404);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(get(cloud.port(), "/api/health").status, 200);
  // The service counts a connection closed once it has seen the close, which may come a moment
  // after the client read its answer: read again until only the reading connection is open.
  HttpReply metrics;
  for (int attempt = 0; attempt < 500; ++attempt) {
    metrics = get(cloud.port(), "/metrics");
    if (metrics.status != 200 || metrics.body.find("rail_cloud_open_connections 1\n") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(metrics.status, 200);
  EXPECT_EQ(metrics.headers.at("content-type").rfind("text/plain; version=0.0.4", 0), 0u);
  for (const std::string& line :
       {std::string("rail_cloud_requests_total{route=\"/api/health\",status=\"200\"} 3"),
        std::string("rail_cloud_requests_total{route=\"/api/register\",status=\"429\"} 1"),
        std::string("rail_cloud_requests_total{route=\"unmatched\",status=\"404\"} 1"),
        std::string("rail_cloud_request_seconds_count{route=\"/api/register\"} 2"),
        std::string("rail_cloud_request_seconds_bucket{route=\"/api/health\",le=\"+Inf\"} 3"),
        std::string("rail_cloud_refusals_total{reason=\"registration_limit\"} 1"),
        std::string("rail_cloud_open_connections 1"), std::string("rail_cloud_hash_in_use 0"),
        std::string("rail_cloud_database_connections_in_use 0")}) {
    EXPECT_NE(metrics.body.find(line + "\n"), std::string::npos) << line << "\n" << metrics.body;
  }
  cloud.signal(SIGTERM);
  EXPECT_EQ(cloud.exitCode(), 0);
}

TEST(Operation, ACertificateTurnsOnTls) {
  TempFolder keys;
  const std::string cert = (keys.path() / "cert.pem").string();
  const std::string key = (keys.path() / "key.pem").string();
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                              " -out " + cert + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  CloudProcess cloud(keys.path(), {"--db", (keys.path() / "tls.sqlite").string(), "--cert", cert, "--key", key});
  httplib::SSLClient client("127.0.0.1", cloud.port());
  client.set_ca_cert_path(cert.c_str());
  client.enable_server_certificate_verification(true);
  client.set_keep_alive(true);
  const auto health = client.Get("/api/health");
  ASSERT_TRUE(health) << httplib::to_string(health.error());
  EXPECT_EQ(health->status, 200);
  // Plain HTTP to the TLS port gets no answer, and the service goes on.
  EXPECT_EQ(get(cloud.port(), "/api/health").status, 0);
  EXPECT_EQ(client.Get("/api/health")->status, 200);

  // SIGHUP takes a renewed certificate for new connections; the kept-alive one goes on.
  const std::string renewed = (keys.path() / "renewed.pem").string();
  const std::string renew = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                            " -out " + cert + " >/dev/null 2>&1 && cp " + cert + " " + renewed;
  ASSERT_EQ(std::system(renew.c_str()), 0);
  cloud.signal(SIGHUP);
  for (int i = 0; i < 2000 && cloud.log().find("\"event\":\"reloaded the certificate\"") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  httplib::SSLClient fresh("127.0.0.1", cloud.port());
  fresh.set_ca_cert_path(renewed.c_str());
  fresh.enable_server_certificate_verification(true);
  const auto renewedHealth = fresh.Get("/api/health");
  ASSERT_TRUE(renewedHealth) << httplib::to_string(renewedHealth.error());
  EXPECT_EQ(renewedHealth->status, 200);
  const auto kept = client.Get("/api/health");
  ASSERT_TRUE(kept) << httplib::to_string(kept.error());
  EXPECT_EQ(kept->status, 200);
  cloud.signal(SIGTERM);
  EXPECT_EQ(cloud.exitCode(), 0);
}

TEST(Operation, TenThousandIdleConnectionsDoNotKeepOthersOut) {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  constexpr int kIdle = 10000;
  if (limit.rlim_cur < kIdle + 200) GTEST_SKIP() << "this machine allows " << limit.rlim_cur << " descriptors";
  CloudService cloud(Backend::Sqlite);
  const Account ann = cloud.registerAccount("crowded@example.com");

  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(cloud.port()));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  std::vector<int> idle;
  for (int i = 0; i < kIdle; ++i) {
    const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(sock, 0);
    // From 50 addresses, 200 each: under the limit of connections from one address.
    sockaddr_in source{};
    source.sin_family = AF_INET;
    source.sin_addr.s_addr = htonl((127u << 24) | (4u << 16) | static_cast<unsigned>(1 + i % 50));
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&source), sizeof source), 0);
    ASSERT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << i;
    idle.push_back(sock);
  }
  // Everyone else is still served at once, while all of them stay open.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(get(cloud.port(), "/api/health").status, 200);
  EXPECT_EQ(postJson(cloud.port(), "/api/login", R"({"email":"crowded@example.com","password":"secret123"})").status,
            200);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // And an idle connection that finally asks gets its answer.
  const std::string request = "GET /api/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(::send(idle.front(), request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
  char answer[16] = {};
  EXPECT_GT(::recv(idle.front(), answer, sizeof answer - 1, 0), 0);
  EXPECT_EQ(std::string(answer).substr(0, 12), "HTTP/1.1 200");
  for (const int sock : idle) ::close(sock);
  EXPECT_EQ(get(cloud.port(), "/api/health").status, 200);
}

}  // namespace
}  // namespace rc::test
