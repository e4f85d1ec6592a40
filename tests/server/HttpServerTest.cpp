// The connection handling of the service's HTTP server, in-process with small limits.

#include "http/CloudHttpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace rc::test {
namespace {

using namespace std::chrono_literals;

int connectTo(int port) {
  const int sock = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  EXPECT_EQ(::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return sock;
}

TEST(HttpServer, AClientThatTricklesItsRequestIsCutOffAtTheRequestDeadline) {
  rc::cloud::HttpLimits limits;
  limits.workers = 2;
  limits.requestDeadline = 1s;
  rc::cloud::CloudHttpServer server(limits, nullptr);
  rc::cloud::Router router;
  router.get("/", [](const rc::cloud::HttpRequest&, rc::cloud::HttpResponse& response) { response.setBody("ok", "text/plain"); });
  server.route(router, false);
  const int port = server.bindTo("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.run(); });

  const int slow = connectTo(port);
  std::atomic<bool> cut{false};
  // A header byte every 200 ms: never idle long enough for a read time-out, never done.
  std::thread trickle([&] {
    const std::string start = "GET / HTTP/1.1\r\nX-Slow: ";
    ::send(slow, start.data(), start.size(), MSG_NOSIGNAL);
    for (int i = 0; i < 40 && !cut; ++i) {
      std::this_thread::sleep_for(200ms);
      if (::send(slow, "x", 1, MSG_NOSIGNAL) != 1) return;
    }
  });
  const auto began = std::chrono::steady_clock::now();
  char byte = 0;
  while (::recv(slow, &byte, 1, 0) > 0) {
  }
  const auto held = std::chrono::steady_clock::now() - began;
  cut = true;
  trickle.join();
  ::close(slow);
  EXPECT_GE(held, 900ms);
  EXPECT_LT(held, 4s);

  // The server goes on serving.
  const int quick = connectTo(port);
  const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  ::send(quick, request.data(), request.size(), MSG_NOSIGNAL);
  char answer[13] = {};
  EXPECT_EQ(::recv(quick, answer, 12, MSG_WAITALL), 12);
  EXPECT_STREQ(answer, "HTTP/1.1 200");
  ::close(quick);
  server.requestStop();
  serving.join();
}

}  // namespace
}  // namespace rc::test
