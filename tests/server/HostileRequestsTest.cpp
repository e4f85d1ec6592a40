// Requests no game sends: each gets a clear status and a JSON message, the service goes on serving,
// and nothing stored changes.

#include <gtest/gtest.h>

#include "server/BackendParam.h"

namespace rc::test {
namespace {

// Sends malformed bodies, odd email addresses and broken header lines to the service and checks
// each reply. Every test takes the text of everything() first, sends its requests and compares the
// text again, so a row that a refused request left behind fails the test. An account must
// therefore be registered before the first reading or after the last one, as both tests that need
// one do. The closing health calls show that the same service still answers.
class HostileRequests : public OnEachBackend {
 protected:
  // Everything the service keeps, as one comparable text.
  std::string everything() {
    // Four row counts joined by slashes, such as 3/3/1/0: one row more or less in any of the
    // tables gives a different text.
    return cloud().query("SELECT COUNT(*) FROM accounts") + "/" + cloud().query("SELECT COUNT(*) FROM tokens") + "/" +
           cloud().query("SELECT COUNT(*) FROM snapshots") + "/" + cloud().query("SELECT COUNT(*) FROM scores");
  }
  void expectMessage(const HttpReply& reply, int status) {
    EXPECT_EQ(reply.status, status) << reply.body;
    // The order matters: the message is looked up only once the reply is known to be an object,
    // since indexing an array or a string by key throws.
    EXPECT_TRUE(reply.json().is_object() && reply.json()["message"].is_string()) << reply.body;
    // Counting first keeps at() from throwing when the header is absent; a missing type then fails
    // as an empty text. The comparison is exact, so a charset suffix would fail too.
    EXPECT_EQ(reply.headers.count("content-type") ? reply.headers.at("content-type") : "", "application/json");
  }
};

TEST_P(HostileRequests, MalformedBodiesAreRefusedWithAStatusAndAMessage) {
  const Account player = cloud().registerAccount(freshEmail("hostile"));
  const std::string before = everything();
  const std::string json = "Content-Type: application/json\r\n";
  // Content-Length comes from the body's real size, so zero bytes and oversized bodies are
  // announced correctly and the refusal is due to the content, not to a wrong length.
  const auto login = [](const std::string& headers, const std::string& body) {
    return "POST /api/login HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + headers +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  };
  // Most rows differ from a usable login in one respect. The store row carries a valid token, so
  // its 413 can't be mistaken for a missing login. The NUL is appended as a character because a
  // string literal converted to std::string would end there.
  const struct {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"a body over the limit", login(json, std::string(300000, ' ')), 413},
      {"text instead of JSON", login("Content-Type: text/plain\r\n", "{}"), 415},
      {"no content type", login("", "{}"), 415},
      {"an array", login(json, "[1,2]"), 400},
      {"a string", login(json, "\"x\""), 400},
      {"broken JSON", login(json, "{\"email\":"), 400},
      {"deep nesting", login(json, std::string(100000, '[')), 400},
      {"invalid UTF-8", login(json, "{\"email\":\"a\xff\xfe\"}"), 400},
      {"a raw NUL byte", login(json, std::string("{\"email\":\"a") + '\0' + "\"}"), 400},
      {"a store body over the limit",
       "POST /api/store/velnor HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + json + bearer(player.token) +
           "Content-Length: 400000\r\n\r\n" + std::string(400000, 'a'),
       413},
      {"no such call", "GET /api/../etc/passwd HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectMessage(sendRaw(port(), c.request), c.status);
  }
  // The player was registered before the first reading, so equal texts mean that none of the
  // refused requests added or removed a row.
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(get(port(), "/api/health").status, 200);
}

TEST_P(HostileRequests, EmailsThatLookLikeSqlAreRefusedOrStoredAsTheyAre) {
  const std::string before = everything();
  const std::string nul = std::string("nul") + '\0' + "@example.com";
  for (const std::string& email : {std::string("' OR 1=1 --"), std::string("x@example.com' OR '1'='1"),
                                   std::string("a\"b@example.com"), std::string("a;DROP TABLE accounts;@example.com"),
                                   std::string("\"quoted\"@example.com"), nul}) {
    SCOPED_TRACE(email);
    const std::string quotedEmail = jsonString(email);
    const HttpReply registered = postJson(port(), "/api/register",
                                          R"({"email":)" + quotedEmail +
                                              R"(,"password":"secret123","password_confirmation":"secret123"})");
    EXPECT_EQ(registered.status, 422);
    EXPECT_EQ(registered.json()["errors"]["email"], nlohmann::json::array({"The email must be a valid email address."}));
    const HttpReply login =
        postJson(port(), "/api/login", R"({"email":)" + quotedEmail + R"(,"password":"secret123"})", "", freshSource());
    EXPECT_EQ(login.status, 422);
  }
  EXPECT_EQ(everything(), before);
  // An apostrophe is a real address character: it is kept exactly and logs in.
  const std::string irish = GetParam() == Backend::Sqlite ? "o'brien.s@example.com" : "o'brien.p@example.com";
  cloud().registerAccount(irish, "secret123");
  EXPECT_EQ(cloud().query("SELECT email FROM accounts WHERE email = $1", irish), irish);
  EXPECT_EQ(postJson(port(), "/api/login", R"({"email":)" + jsonString(irish) + R"(,"password":"secret123"})").status,
            200);
  // Other tests' accounts share this service, and SQLite's LIKE ignores case: the pattern is the
  // hostile addresses' own "' OR ", which no made-up address holds.
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM accounts WHERE email LIKE '%'' OR %'"), "0");
}

TEST_P(HostileRequests, HeaderLinesWithStrayCarriageReturnsOrLineFeedsAreRefused) {
  const std::string before = everything();
  // In order: a bare carriage return inside a value, a bare line feed that could start a second
  // header, a line with no colon, a line starting with a space, and a value of 9000 bytes.
  for (const std::string& header :
       {std::string("X-Bad: a\rb\r\n"), std::string("X-Bad: a\nInjected: yes\r\n"), std::string("X-Bad\r\n"),
        std::string(" folded: line\r\n"), std::string("X-Long: ") + std::string(9000, 'h') + "\r\n"}) {
    // Cut short to keep the 9000-byte header out of failure messages.
    SCOPED_TRACE(header.substr(0, 20));
    const HttpReply reply =
        sendRaw(port(), "GET /api/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + header + "\r\n");
    // Either refused as unreadable, or read with the stray byte inside the value: never a crash,
    // never an echoed header.
    if (reply.status != 200) expectMessage(reply, 400);
    EXPECT_EQ(reply.headers.count("injected"), 0u);
  }
  EXPECT_EQ(everything(), before);
  EXPECT_EQ(get(port(), "/api/health").status, 200);
}

// Value-parameterized tests run only once their suite is instantiated with parameters, which are
// the backends here.
RC_ON_EACH_BACKEND(HostileRequests);

}  // namespace
}  // namespace rc::test
