// libcurl and the TLS libraries it brings are loaded for the game's first web call, not at start:
// a game without a cloud service never maps them.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "FakeService.h"
#include "platform/net/HttpClient.h"
#include "platform/net/internal/CurlLibrary.h"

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

// Without libcurl the game says that the HTTP library is missing, not that an address is wrong.
TEST(NetworkLibrary, AMissingLibraryIsNamedAsTheReason) {
  std::string why;
  EXPECT_FALSE(CurlLibrary::open("libcurl-not-installed.so.4", why));
  EXPECT_NE(why.find("the HTTP library libcurl-not-installed.so.4 could not be loaded"), std::string::npos) << why;
  // The C library has none of libcurl's functions: the first one looked for is named.
  EXPECT_FALSE(CurlLibrary::open("libc.so.6", why));
  EXPECT_NE(why.find("libc.so.6 has no curl_global_init"), std::string::npos) << why;
  // With the library there, nothing is missing and addresses are judged on their own.
  EXPECT_EQ(HttpClient::unavailable(), "");
  EXPECT_EQ(HttpClient::refusal("not an address"), "it is not a valid web address");
}

}  // namespace
}  // namespace rc::test
