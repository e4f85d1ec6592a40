// Three instances of the service on one throwaway PostgreSQL cluster behind haproxy, with the
// sample configuration of server/deploy/haproxy.cfg: the login limit and the sessions hold across
// the instances, and a SIGKILL of one of them under a load of stores loses no answered store.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "server/CloudService.h"
#include "server/PostgresCluster.h"
#include "server/RawHttp.h"
#include "server/TempFolder.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace rc::test {
namespace {

using namespace std::chrono_literals;

// A port nothing listens on now (the kernel's choice for a socket bound to port 0).
int freePort() {
  // The socket is closed before returning, so that the balancer can bind the port itself.
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(sock);
  return ntohs(address.sin_port);
}

// haproxy in the foreground on the sample configuration, the addresses given in its environment.
class Balancer {
 public:
  Balancer(int front, const std::vector<int>& instances) : port_(front) {
    std::vector<std::string> env = {"RAIL_FRONT=127.0.0.1:" + std::to_string(front)};
    for (std::size_t i = 0; i < instances.size(); ++i) {
      env.push_back("RAIL_CLOUD" + std::to_string(i + 1) + "=127.0.0.1:" + std::to_string(instances[i]));
    }
    for (char** variable = environ; *variable; ++variable) env.emplace_back(*variable);
    std::vector<char*> envp;
    // These pointers lead into the strings of env, so env must not change from here until the
    // spawn.
    for (std::string& variable : env) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string config = RC_SOURCE_DIR "/server/deploy/haproxy.cfg";
    std::string binary = RC_HAPROXY;
    std::string quiet = "-q";
    std::string file = "-f";
    std::string foreground = "-db";
    char* argv[] = {binary.data(), foreground.data(), quiet.data(), file.data(), config.data(), nullptr};
    // On failure the pid is -1, which the destructor checks for: kill with -1 would signal every
    // process the user may signal.
    if (posix_spawn(&pid_, RC_HAPROXY, nullptr, nullptr, argv, envp.data()) != 0) pid_ = -1;
  }
  ~Balancer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waits for the exit, so that no zombie is left and the front port is released.
    waitpid(pid_, nullptr, 0);
  }
  int port() const { return port_; }
  /// Waits until the balancer sees every instance ready (its health checks run once a second).
  bool ready(std::size_t instances) {
    // Up to 300 rounds with a pause of 100 ms, so about 30 s or more before giving up. One answer
    // other than 200 fails the whole round.
    for (int i = 0; i < 300; ++i) {
      std::size_t answered = 0;
      for (std::size_t n = 0; n < instances; ++n) answered += get(port_, "/api/ready").status == 200 ? 1 : 0;
      if (answered == instances) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

class ScaleOut : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order matters: the instances need the cluster's address, and the balancer needs the
    // ports of the running instances.
    cluster_ = std::make_unique<PostgresCluster>(folder_.path());
    for (int i = 0; i < 3; ++i) {
      const auto dir = folder_.path() / ("cloud" + std::to_string(i));
      std::filesystem::create_directories(dir);
      // Each instance has a folder of its own but the same database, so what they know of each
      // other goes through PostgreSQL.
      instances_.push_back(std::make_unique<CloudProcess>(
          dir, std::vector<std::string>{"--db", cluster_->url(), "--trust-forwarded-for", "--workers", "8"}));
    }
    std::vector<int> ports;
    for (const auto& instance : instances_) ports.push_back(instance->port());
    balancer_ = std::make_unique<Balancer>(freePort(), ports);
    // A fatal failure here keeps the test body from running.
    ASSERT_TRUE(balancer_->ready(3));
  }

  int front() const { return balancer_->port(); }
  int instancePort(std::size_t i) const { return instances_[i]->port(); }
  CloudProcess& instance(std::size_t i) { return *instances_[i]; }

  std::string registerAccount(const std::string& email) {
    const HttpReply reply = postJson(front(), "/api/register",
                                     R"({"email":")" + email +
                                         R"(","password":"secret123","password_confirmation":"secret123"})",
                                     "", freshSource());
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.json().value("token", "");
  }
  int login(const std::string& email, const std::string& password, const std::string& source,
            const std::string& headers = "") {
    return postJson(front(), "/api/login", R"({"email":")" + email + R"(","password":")" + password + R"("})", headers,
                    source)
        .status;
  }
  // The progress is sent as a JSON string inside the JSON body, hence the second quoting. The port
  // chooses between the balancer and one particular instance.
  int storeAt(int port, const std::string& token, int level) {
    return postJson(port, "/api/store/velnor", R"({"content":)" + jsonString(progressJson(level, 1, 0)) + "}",
                    bearer(token))
        .status;
  }

 private:
  // Members are destroyed in reverse order: first the balancer, then the instances, then the
  // cluster they use, and last the folder that holds their files.
  TempFolder folder_;
  std::unique_ptr<PostgresCluster> cluster_;
  std::vector<std::unique_ptr<CloudProcess>> instances_;
  std::unique_ptr<Balancer> balancer_;
};

TEST_F(ScaleOut, TheLoginLimitHoldsAcrossInstancesWhateverTheClientForwards) {
  registerAccount("spread@example.com");
  // All the guesses come from this one address. Were each instance to count for itself, five
  // guesses in turn would leave at most two on any of them, and the limit would not be reached.
  const std::string attacker = freshSource();
  // Round robin spreads the guesses over the three instances; each claims another address of its own.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(login("spread@example.com", "guess" + std::to_string(i), attacker,
                    "X-Forwarded-For: 10.0.0." + std::to_string(i) + "\r\n"),
              422);
  }
  // Three tries in turn give each instance a chance to refuse. The password is right this time, so
  // 429 shows that the limit is applied regardless of it.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(login("spread@example.com", "secret123", attacker, "X-Forwarded-For: 10.9.9.9\r\n"), 429);
  }
  // The owner, from an address of their own, logs in through any instance.
  EXPECT_EQ(login("spread@example.com", "secret123", freshSource()), 200);
}

TEST_F(ScaleOut, ALogoutThroughOneInstanceRefusesTheTokenOnEveryOther) {
  const std::string token = registerAccount("everywhere@example.com");
  // Shows first that the token works on each instance directly, so that the 401 after the logout
  // can only come from the logout.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(storeAt(instancePort(i), token, 2), 200);
  EXPECT_EQ(postJson(front(), "/api/logout", "{}", bearer(token)).status, 200);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(storeAt(instancePort(i), token, 3), 401) << i;
}

TEST_F(ScaleOut, ASigkilledInstanceUnderLoadLosesNoAnsweredStore) {
  constexpr int kPlayers = 6;
  std::vector<std::string> tokens;
  for (int p = 0; p < kPlayers; ++p) tokens.push_back(registerAccount("load" + std::to_string(p) + "@example.com"));
  // Sized at once because atomics cannot be moved, as a growing vector would need. Each slot is
  // written by its own player's thread.
  std::vector<std::atomic<int>> acknowledged(kPlayers);
  std::atomic<int> total{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> load;
  for (int p = 0; p < kPlayers; ++p) {
    // The player number is captured by value, as the loop goes on changing it; the rest is shared
    // by reference and outlives the threads, which are joined below.
    load.emplace_back([&, p] {
      // Each upload beats the one before, so each one answered "uploaded" is the stored standing.
      for (int level = 1; !stop && level < 100000; ++level) {
        const HttpReply reply = postJson(front(), "/api/store/velnor",
                                         R"({"content":)" + jsonString(progressJson(level, 1, 0)) + "}",
                                         bearer(tokens[static_cast<std::size_t>(p)]));
        // A connection cut by the kill gives status 0. That level is not counted and the thread
        // goes on with the next one.
        if (reply.status != 200 || reply.json().value("message", "") != "uploaded") continue;
        acknowledged[static_cast<std::size_t>(p)] = level;
        ++total;
      }
    });
  }
  // Returns quietly when the 60 s are over; the check after the join is what reports too few
  // stores.
  const auto until = [&](int stores) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (total < stores && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  };
  until(300);
  instance(1).signal(SIGKILL);
  // Waits for the process to be gone; a death by signal 9 reads as 137.
  EXPECT_EQ(instance(1).exitCode(), 128 + SIGKILL);
  const int atKill = total;
  until(atKill + 300);  // the other two go on serving
  stop = true;
  for (std::thread& thread : load) thread.join();
  EXPECT_GE(total, atKill + 300);
  for (int p = 0; p < kPlayers; ++p) {
    SCOPED_TRACE(p);
    // Level 0 cannot beat what is stored, so the answer carries the stored progress back. Instance
    // 0 is asked directly, as it was not killed.
    const HttpReply reply = postJson(instancePort(0), "/api/store/velnor",
                                     R"({"content":)" + jsonString(progressJson(0, 1, 0)) + "}",
                                     bearer(tokens[static_cast<std::size_t>(p)]));
    ASSERT_EQ(reply.status, 200) << reply.body;
    const nlohmann::json stored = nlohmann::json::parse(reply.json()["content"].get<std::string>());
    // More than the last answered level is fine, since a store may have been saved while its
    // answer was lost. With 57 acknowledged, a stored 58 passes and 56 would be a lost store.
    EXPECT_GE(stored["maxScore"].get<double>(), acknowledged[static_cast<std::size_t>(p)]);
  }
}

}  // namespace
}  // namespace rc::test
