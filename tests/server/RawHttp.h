#pragma once
// A deliberately plain HTTP/1.1 client for the service's tests: it sends exactly the bytes it is
// given (so hostile requests can be sent as they are), from a chosen loopback address (so that
// tests of the login limit do not share a client address), and reads the whole answer.
//
//   HttpReply reply = postJson(port, "/api/login", R"({"email":"a@b.cd","password":"x"})");
//   EXPECT_EQ(reply.status, 422);
//   EXPECT_EQ(reply.json()["errors"]["email"][0], "These credentials do not match our records.");

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace rc::test {

struct HttpReply {
  int status = 0;  ///< 0 when no answer came
  std::map<std::string, std::string> headers;  ///< names in lower case
  std::string body;

  /// The body as JSON (discarded when it is not JSON).
  nlohmann::json json() const;
};

/// A connection to the service from `source` (a loopback address); -1 when it cannot be made.
int connectFrom(int port, const std::string& source = "127.0.0.1");

/// Sends `request` (bytes as they are) from `source` and reads the answer until the service
/// closes the connection or 10 s pass.
HttpReply sendRaw(int port, const std::string& request, const std::string& source = "127.0.0.1");

/// A POST of `body` with "Content-Type: application/json", "Connection: close" and the extra header
/// lines `headers` (each ending in "\r\n").
HttpReply postJson(int port, const std::string& path, const std::string& body, const std::string& headers = "",
                   const std::string& source = "127.0.0.1");

/// A GET with "Connection: close" and the extra header lines.
HttpReply get(int port, const std::string& path, const std::string& headers = "");

/// "Authorization: Bearer <token>\r\n".
std::string bearer(const std::string& token);

/// A loopback address of its own for each call (127.1.0.2, 127.1.0.3, ...).
std::string freshSource();

}  // namespace rc::test
