// The service's HTTP server in-process with small limits: deadlines, limits and framing, each
// against a client that breaks them, with the server going on serving others.

#include "http/HttpServer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "server/RawHttp.h"

namespace rc::test {
namespace {

using namespace std::chrono_literals;
using rc::cloud::HttpRequest;
using rc::cloud::HttpResponse;

// Everything until the server closes the connection.
std::string readAll(int sock) {
  std::string text;
  char buffer[4096];
  while (true) {
    const ssize_t n = ::recv(sock, buffer, sizeof buffer, 0);
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// A server on a free loopback port with one echoing route and one that blocks until released.
class SmallServer {
 public:
  explicit SmallServer(rc::cloud::HttpLimits limits) {
    router_.get("/", [](const HttpRequest&, HttpResponse& response) { response.setBody("ok", "text/plain"); });
    router_.post("/echo", [](const HttpRequest& request, HttpResponse& response) {
      response.setBody(request.body, "text/plain");
    });
    router_.get("/block", [this](const HttpRequest&, HttpResponse& response) {
      std::unique_lock lock(mutex_);
      ++blocked_;
      changed_.notify_all();
      changed_.wait(lock, [&] { return released_; });
      response.setBody("late", "text/plain");
    });
    router_.get("/live", [](const HttpRequest&, HttpResponse& response) { response.setBody("live", "text/plain"); },
                rc::cloud::Runs::OnIoThread);
    server_ = std::make_unique<rc::cloud::HttpServer>(limits, router_);
    port_ = server_->bindTo("127.0.0.1", 0);
    serving_ = std::thread([this] { server_->run(); });
  }
  ~SmallServer() {
    release();
    server_->requestStop();
    serving_.join();
  }
  int port() const { return port_; }
  void waitForBlocked(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return blocked_ >= count; });
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }

 private:
  rc::cloud::Router router_;
  std::unique_ptr<rc::cloud::HttpServer> server_;
  int port_ = 0;
  std::thread serving_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int blocked_ = 0;
  bool released_ = false;
};

TEST(HttpServer, AClientThatTricklesItsHeadIsCutOffAtTheHeadDeadlineWhileOthersAreServed) {
  rc::cloud::HttpLimits limits;
  limits.workers = 2;
  limits.headDeadline = 1s;
  SmallServer server(limits);
  const int slow = connectFrom(server.port());
  std::atomic<bool> cut{false};
  // A header byte every 100 ms: never idle long enough for any read time-out, never done.
  std::thread trickle([&] {
    const std::string start = "GET / HTTP/1.1\r\nX-Slow: ";
    ::send(slow, start.data(), start.size(), MSG_NOSIGNAL);
    for (int i = 0; i < 100 && !cut; ++i) {
      std::this_thread::sleep_for(100ms);
      EXPECT_EQ(get(server.port(), "/").status, 200);
      if (::send(slow, "x", 1, MSG_NOSIGNAL) != 1) return;
    }
  });
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(readAll(slow), "");
  const auto held = std::chrono::steady_clock::now() - began;
  cut = true;
  trickle.join();
  ::close(slow);
  EXPECT_GE(held, 900ms);
  EXPECT_LT(held, 8s);
}

TEST(HttpServer, AHeadOverItsLimitIsRefusedHoweverItsLinesAreCut) {
  rc::cloud::HttpLimits limits;
  limits.maxHeaderBytes = 4096;
  SmallServer server(limits);
  std::string many = "GET / HTTP/1.1\r\nHost: x\r\n";
  for (int i = 0; i < 1000; ++i) many += "X-" + std::to_string(i) + ": y\r\n";
  const HttpReply reply = sendRaw(server.port(), many + "\r\n");
  EXPECT_EQ(reply.status, 431);
  EXPECT_EQ(reply.json()["message"], "The request's header lines are too large.");
  EXPECT_EQ(get(server.port(), "/").status, 200);
}

TEST(HttpServer, FramingThatTwoReadersCouldReadDifferentlyIsRefused) {
  SmallServer server(rc::cloud::HttpLimits{});
  const std::string start = "POST /echo HTTP/1.1\r\nHost: x\r\n";
  const struct {
    const char* what;
    std::string request;
  } cases[] = {
      {"two lengths", start + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc"},
      {"the same length twice", start + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc"},
      {"a length and chunks", start + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"},
      {"chunks and a length", start + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n3\r\nabc\r\n0\r\n\r\n"},
      {"another encoding", start + "Transfer-Encoding: gzip, chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n"},
      {"bare line feeds", "POST /echo HTTP/1.1\nHost: x\nContent-Length: 3\n\nabc"},
      {"a negative length", start + "Content-Length: -3\r\n\r\nabc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const HttpReply reply = sendRaw(server.port(), c.request);
    EXPECT_EQ(reply.status, 400);
    EXPECT_TRUE(reply.json()["message"].is_string());
  }
  // The sound forms are read: a length, chunks, and keep-alive with two requests pipelined.
  EXPECT_EQ(sendRaw(server.port(), start + "Connection: close\r\nContent-Length: 3\r\n\r\nabc").body, "abc");
  EXPECT_EQ(sendRaw(server.port(), start + "Connection: close\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n").body,
            "abc");
  const std::string two = start + "Content-Length: 1\r\n\r\n1" + start + "Connection: close\r\nContent-Length: 1\r\n\r\n2";
  const int sock = connectFrom(server.port());
  ::send(sock, two.data(), two.size(), MSG_NOSIGNAL);
  const std::string both = readAll(sock);
  ::close(sock);
  EXPECT_LT(both.find("\r\n\r\n1"), both.find("\r\n\r\n2")) << both;
  EXPECT_NE(both.find("\r\n\r\n2"), std::string::npos) << both;
}

TEST(HttpServer, AFullHandlerPoolAnswers503AtOnceAndLivenessStillAnswers) {
  rc::cloud::HttpLimits limits;
  limits.workers = 2;
  limits.maxPending = 2;
  SmallServer server(limits);
  std::vector<std::thread> waiting;
  std::vector<int> statuses(2);
  for (int i = 0; i < 2; ++i) {
    waiting.emplace_back([&, i] { statuses[static_cast<std::size_t>(i)] = get(server.port(), "/block").status; });
  }
  server.waitForBlocked(2);
  HttpReply refused = get(server.port(), "/");
  EXPECT_EQ(refused.status, 503);
  EXPECT_EQ(refused.headers["retry-after"], "1");
  const auto began = std::chrono::steady_clock::now();
  EXPECT_EQ(get(server.port(), "/live").body, "live");
  EXPECT_LT(std::chrono::steady_clock::now() - began, 2s);
  server.release();
  for (std::thread& thread : waiting) thread.join();
  EXPECT_EQ(statuses, (std::vector<int>{200, 200}));
  EXPECT_EQ(get(server.port(), "/").status, 200);
}

TEST(HttpServer, ConnectionsPastThePerAddressLimitAreClosedWhileOtherAddressesAreServed) {
  rc::cloud::HttpLimits limits;
  limits.maxConnectionsPerAddress = 4;
  SmallServer server(limits);
  std::vector<int> held;
  for (int i = 0; i < 4; ++i) held.push_back(connectFrom(server.port(), "127.0.3.1"));
  // The fifth from that address is accepted by the kernel and closed by the server at once.
  const HttpReply fifth = sendRaw(server.port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n", "127.0.3.1");
  EXPECT_EQ(fifth.status, 0);
  EXPECT_EQ(sendRaw(server.port(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "127.0.3.2").status, 200);
  ::close(held.back());
  held.pop_back();
  // Once one of them is gone, the address may connect again.
  HttpReply again;
  for (int i = 0; i < 200 && again.status != 200; ++i) {
    again = sendRaw(server.port(), "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", "127.0.3.1");
  }
  EXPECT_EQ(again.status, 200);
  for (const int sock : held) ::close(sock);
}

}  // namespace
}  // namespace rc::test
