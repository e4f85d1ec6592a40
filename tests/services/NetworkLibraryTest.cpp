// libcurl and the TLS libraries it brings are loaded for the game's first web call, not at start:
// a game without a cloud service never maps them.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "FakeService.h"
#include "platform/net/HttpClient.h"

namespace rc::test {
namespace {

bool curlMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("libcurl") != std::string::npos) return true;
  }
  return false;
}

TEST(NetworkLibrary, LibcurlIsLoadedForTheFirstCallAndTheCallIsAnswered) {
  ASSERT_FALSE(curlMapped()) << "this test program maps libcurl before any call";
  HttpClient client;
  client.deliver();
  EXPECT_FALSE(curlMapped()) << "a client that has made no call loads nothing";

  FakeService service;
  service.server.Get("/api/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"status":"ok"})", kJson);
  });
  service.start();
  HttpReply reply;
  client.send({.method = "GET", .url = service.url() + "/api/health"}, [&](const HttpReply& r) { reply = r; });
  EXPECT_TRUE(curlMapped());
  // The reply comes from the worker: deliver until it has (a generous bound, never reached).
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (client.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
    client.deliver();
    std::this_thread::yield();
  }
  EXPECT_EQ(reply.status, 200) << reply.error;
  EXPECT_EQ(reply.body, R"({"status":"ok"})");
}

}  // namespace
}  // namespace rc::test
