// Registration and login as the game's account forms use them, on both backends.

#include <gtest/gtest.h>

#include "server/BackendParam.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

class AccountCalls : public OnEachBackend {
 protected:
  HttpReply registerWith(const std::string& email, const std::string& password, const std::string& confirmation,
                         const std::string& extra = "") {
    return postJson(port(), "/api/register",
                    R"({"email":)" + jsonString(email) + R"(,"password":)" + jsonString(password) +
                        R"(,"password_confirmation":)" + jsonString(confirmation) + extra + "}");
  }
  HttpReply login(const std::string& email, const std::string& password, const std::string& source = "127.0.0.1") {
    return postJson(port(), "/api/login", R"({"email":)" + jsonString(email) + R"(,"password":)" + jsonString(password) + "}",
                    "", source);
  }
  std::string accounts() { return cloud().query("SELECT COUNT(*) FROM accounts"); }
};

TEST_P(AccountCalls, RegistrationAnswersTheLowerCasedEmailAndATokenThatStores) {
  const std::string email = freshEmail("Mixed.Case");
  const HttpReply reply = registerWith(email, "secret123", "secret123");
  ASSERT_EQ(reply.status, 200) << reply.body;
  const Json json = reply.json();
  std::string lower = email;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(json["email"], lower);
  EXPECT_TRUE(json["message"].is_string());
  const std::string token = json["token"];
  EXPECT_EQ(token.size(), 43u);
  EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  // Only a hash of the token is stored.
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM tokens WHERE token_hash = $1", token), "0");
  const HttpReply store = postJson(port(), "/api/store/velnor", R"({"content":)" + jsonString(progressJson(1, 1, 0)) + "}",
                                   bearer(token));
  EXPECT_EQ(store.status, 200) << store.body;
  EXPECT_EQ(store.json()["message"], "uploaded");
}

TEST_P(AccountCalls, RegistrationKeepsItsContentAsTheFirstSnapshot) {
  const std::string content = progressJson(7, 2, 90);
  const Account ann = cloud().registerAccount(freshEmail("first"), "secret123", content);
  // A store that is behind gets the registration's snapshot back, byte for byte.
  const HttpReply reply = postJson(port(), "/api/store/velnor", R"({"content":)" + jsonString(progressJson(0, 1, 0)) + "}",
                                   bearer(ann.token));
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(reply.json()["message"], "fetch_me");
  EXPECT_EQ(reply.json()["content"], content);
}

TEST_P(AccountCalls, ATakenEmailIsRefusedWhateverItsCase) {
  const std::string email = freshEmail("taken");
  cloud().registerAccount(email);
  std::string upper = email;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string before = accounts();
  const HttpReply reply = registerWith(upper, "another123", "another123");
  EXPECT_EQ(reply.status, 422);
  EXPECT_EQ(reply.json()["errors"]["email"], Json::array({"The email has already been taken."}));
  EXPECT_EQ(accounts(), before);
}

struct RefusedRegistration {
  std::string email, password, confirmation;
  std::vector<std::string> emailErrors, passwordErrors, confirmationErrors;
};

TEST_P(AccountCalls, EveryValidationMessageOfTheRegistration) {
  const std::string tooLong = std::string(243, 'a') + "@example.com";  // 255 bytes
  const std::vector<RefusedRegistration> cases = {
      {"", "secret123", "secret123", {"The email field is required."}, {}, {}},
      {"no-at-sign", "secret123", "secret123", {"The email must be a valid email address."}, {}, {}},
      {"two@@example.com", "secret123", "secret123", {"The email must be a valid email address."}, {}, {}},
      {"nodomain@localhost", "secret123", "secret123", {"The email must be a valid email address."}, {}, {}},
      {tooLong, "secret123", "secret123", {"The email must not be greater than 254 characters."}, {}, {}},
      {"ok@example.com", "", "", {}, {"The password field is required."}, {}},
      {"ok@example.com", "short7!", "short7!", {}, {"The password must be at least 8 characters."}, {}},
      {"ok@example.com", std::string(257, 'p'), std::string(257, 'p'), {},
       {"The password must not be greater than 256 characters."}, {}},
      {"ok@example.com", "secret123", "secret124", {}, {"The password confirmation does not match."},
       {"The password confirmation does not match."}},
      {"bad", "short", "short", {"The email must be a valid email address."},
       {"The password must be at least 8 characters."}, {}},
  };
  const std::string before = accounts();
  for (const RefusedRegistration& c : cases) {
    const HttpReply reply = registerWith(c.email, c.password, c.confirmation);
    SCOPED_TRACE(c.email + " / " + c.password.substr(0, 12));
    ASSERT_EQ(reply.status, 422) << reply.body;
    const Json json = reply.json();
    EXPECT_EQ(json["errors"]["email"], Json(c.emailErrors));
    EXPECT_EQ(json["errors"]["password"], Json(c.passwordErrors));
    EXPECT_EQ(json["errors"]["password_confirmation"], Json(c.confirmationErrors));
    const std::string first = !c.emailErrors.empty() ? c.emailErrors[0] : c.passwordErrors[0];
    EXPECT_EQ(json["message"].get<std::string>().rfind(first, 0), 0u) << json["message"];
  }
  // A password of exactly 8 and of exactly 256 bytes, an e-mail of exactly 254: accepted.
  EXPECT_EQ(registerWith(freshEmail("eight"), "12345678", "12345678").status, 200);
  EXPECT_EQ(registerWith(freshEmail("long"), std::string(256, 'p'), std::string(256, 'p')).status, 200);
  const std::string longest = (GetParam() == Backend::Sqlite ? "s" : "p") + std::string(63, 'x') + "@" +
                              std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(57, 'c') + ".com";
  ASSERT_EQ(longest.size(), 254u);
  EXPECT_EQ(registerWith(longest, "secret123", "secret123").status, 200);
  EXPECT_EQ(std::stoi(accounts()), std::stoi(before) + 3);
}

TEST_P(AccountCalls, ARegistrationWithBrokenContentCreatesNoAccount) {
  const std::string email = freshEmail("broken");
  const HttpReply reply = registerWith(email, "secret123", "secret123", R"(,"content":"{\"coins\":\"many\"}")");
  EXPECT_EQ(reply.status, 422);
  EXPECT_NE(reply.json()["message"].get<std::string>().find("not a valid progress snapshot"), std::string::npos)
      << reply.body;
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM accounts WHERE email = $1", email), "0");
}

TEST_P(AccountCalls, LoginWithTheRightPasswordGivesAFreshTokenAndTheWrongOneTheSameRefusalAsAnUnknownEmail) {
  const std::string email = freshEmail("login");
  const Account first = cloud().registerAccount(email, "right-password");
  const HttpReply right = login(email, "right-password");
  ASSERT_EQ(right.status, 200) << right.body;
  EXPECT_EQ(right.json()["email"], email);
  EXPECT_NE(right.json()["token"], first.token);
  EXPECT_EQ(right.json()["token"].get<std::string>().size(), 43u);

  const std::string source = freshSource();
  const HttpReply wrong = login(email, "wrong-password", source);
  const HttpReply unknown = login(freshEmail("nobody"), "right-password", source);
  EXPECT_EQ(wrong.status, 422);
  EXPECT_EQ(unknown.status, 422);
  EXPECT_EQ(wrong.body, unknown.body);
  EXPECT_EQ(wrong.json()["errors"]["email"], Json::array({"These credentials do not match our records."}));
  EXPECT_EQ(wrong.json()["errors"]["password"], Json::array());
}

TEST_P(AccountCalls, LoginNamesMissingFields) {
  const HttpReply reply = postJson(port(), "/api/login", R"({"email":""})");
  EXPECT_EQ(reply.status, 422);
  EXPECT_EQ(reply.json()["errors"]["email"], Json::array({"The email field is required."}));
  EXPECT_EQ(reply.json()["errors"]["password"], Json::array({"The password field is required."}));
  const HttpReply typed = postJson(port(), "/api/login", R"({"email":5,"password":["x"]})");
  EXPECT_EQ(typed.status, 422);
  EXPECT_EQ(typed.json()["errors"]["email"], Json::array({"The email must be a string."}));
}

TEST_P(AccountCalls, FiveFailedLoginsForOneEmailLockItFromEveryAddress) {
  const std::string email = freshEmail("guessed");
  cloud().registerAccount(email, "right-password");
  const std::string attacker = freshSource();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login(email, "guess-" + std::to_string(i), attacker).status, 422);
  const HttpReply locked = login(email, "right-password", attacker);
  EXPECT_EQ(locked.status, 429);
  ASSERT_TRUE(locked.headers.contains("retry-after"));
  const int wait = std::stoi(locked.headers.at("retry-after"));
  EXPECT_GT(wait, 0);
  EXPECT_LE(wait, 900);
  EXPECT_TRUE(locked.json()["message"].is_string());
  // The owner, from another address, is held off too: the limit is on the address being guessed.
  EXPECT_EQ(login(email, "right-password", freshSource()).status, 429);
  // Once the failures are older than 15 minutes the right password works again.
  cloud().execute("UPDATE login_failures SET failed_at = failed_at - 901 WHERE subject = $1", "email:" + email);
  cloud().execute("UPDATE login_failures SET failed_at = failed_at - 901 WHERE subject = $1",
                  "address:" + attacker);
  EXPECT_EQ(login(email, "right-password", attacker).status, 200);
}

TEST_P(AccountCalls, FiveFailedLoginsFromOneAddressLockThatAddressOnly) {
  const std::string email = freshEmail("bystander");
  cloud().registerAccount(email, "right-password");
  const std::string attacker = freshSource();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login(freshEmail("spray"), "whatever1", attacker).status, 422);
  EXPECT_EQ(login(email, "right-password", attacker).status, 429);
  EXPECT_EQ(login(email, "right-password", freshSource()).status, 200);
}

RC_ON_EACH_BACKEND(AccountCalls);

}  // namespace
}  // namespace rc::test
