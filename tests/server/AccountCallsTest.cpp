// Registration and login as the game's account forms use them, on both backends.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "server/BackendParam.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

// Sends registrations and logins to the service over HTTP and checks the replies, often against
// rows read straight from its database. Limits are counted per e-mail and per client address, so
// tests take fresh ones of both, and hold an address fixed only where the limit on it is the
// subject. Changes in the number of accounts are judged against a count read earlier in the same
// test, so accounts already there do not matter. Where time must pass, the tests move the booked
// events into the past instead of sleeping.
class AccountCalls : public OnEachBackend {
 protected:
  // Each call comes from a fresh address, so a test that registers many times does not run into
  // the hourly limit on one address. The text in extra is pasted unescaped before the closing
  // brace, so it must start with a comma and hold valid JSON members.
  HttpReply registerWith(const std::string& email, const std::string& password, const std::string& confirmation,
                         const std::string& extra = "") {
    return postJson(port(), "/api/register",
                    R"({"email":)" + jsonString(email) + R"(,"password":)" + jsonString(password) +
                        R"(,"password_confirmation":)" + jsonString(confirmation) + extra + "}",
                    "", freshSource());
  }
  // Failed logins are booked against the source, so a test that expects refusals passes its own
  // source rather than share the default one.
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
  // The cast matters: std::tolower is undefined for a negative char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(json["email"], lower);
  EXPECT_TRUE(json["message"].is_string());
  const std::string token = json["token"];
  // The token is 43 characters from a 64-letter URL-safe alphabet, with no padding sign, so it can
  // go into a header as it is.
  EXPECT_EQ(token.size(), 43u);
  EXPECT_EQ(token.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  // Only a hash of the token is stored.
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM tokens WHERE token_hash = $1", token), "0");
  // Storing with the token right after registering shows that it works without a login in between.
  const HttpReply store = postJson(port(), "/api/store/velnor", R"({"content":)" + jsonString(progressJson(1, 1, 0)) + "}",
                                   bearer(token));
  EXPECT_EQ(store.status, 200) << store.body;
  EXPECT_EQ(store.json()["message"], "uploaded");
}

TEST_P(AccountCalls, RegistrationKeepsItsContentAsTheFirstSnapshot) {
  const std::string content = progressJson(7, 2, 90);
  // This snapshot is ahead of the one sent below, so the service must answer fetch_me where an
  // ordinary store gets uploaded.
  const Account ann = cloud().registerAccount(freshEmail("first"), "secret123", content);
  // A store that is behind gets the registration's snapshot back, byte for byte.
  const HttpReply reply = postJson(port(), "/api/store/velnor", R"({"content":)" + jsonString(progressJson(0, 1, 0)) + "}",
                                   bearer(ann.token));
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(reply.json()["message"], "fetch_me");
  // Both sides are compared as strings, not as parsed JSON, so reordered keys or changed spacing
  // would fail here.
  EXPECT_EQ(reply.json()["content"], content);
}

TEST_P(AccountCalls, ATakenEmailIsRefusedWhateverItsCase) {
  const std::string email = freshEmail("taken");
  cloud().registerAccount(email);
  std::string upper = email;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Read after the first registration, so an unchanged count means the second attempt added no
  // row.
  const std::string before = accounts();
  const HttpReply reply = registerWith(upper, "another123", "another123");
  EXPECT_EQ(reply.status, 422);
  EXPECT_EQ(reply.json()["errors"]["email"], Json::array({"The email has already been taken."}));
  EXPECT_EQ(accounts(), before);
}

// One refused form and the errors expected under each field. An empty list means the reply must
// still carry that field, with an empty array.
struct RefusedRegistration {
  std::string email, password, confirmation;
  std::vector<std::string> emailErrors, passwordErrors, confirmationErrors;
};

TEST_P(AccountCalls, EveryValidationMessageOfTheRegistration) {
  // 243 letters and the 12 characters of the domain part make 255, one over the limit.
  const std::string tooLong = std::string(243, 'a') + "@example.com";  // 255 bytes
  // A mismatch is reported under both the password and its confirmation. The last case has two bad
  // fields and expects both errors, so checking must not stop at the first.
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
    // The password is cut to 12 characters so that the 257-byte one does not flood the trace.
    SCOPED_TRACE(c.email + " / " + c.password.substr(0, 12));
    ASSERT_EQ(reply.status, 422) << reply.body;
    const Json json = reply.json();
    EXPECT_EQ(json["errors"]["email"], Json(c.emailErrors));
    EXPECT_EQ(json["errors"]["password"], Json(c.passwordErrors));
    EXPECT_EQ(json["errors"]["password_confirmation"], Json(c.confirmationErrors));
    // The summary message must begin with the first error, the e-mail's before the password's.
    // Searching backwards from position 0 can only match at the very start, so text after that
    // error is allowed.
    const std::string first = !c.emailErrors.empty() ? c.emailErrors[0] : c.passwordErrors[0];
    EXPECT_EQ(json["message"].get<std::string>().rfind(first, 0), 0u) << json["message"];
  }
  // A password of exactly 8 and of exactly 256 bytes, an e-mail of exactly 254: accepted.
  EXPECT_EQ(registerWith(freshEmail("eight"), "12345678", "12345678").status, 200);
  EXPECT_EQ(registerWith(freshEmail("long"), std::string(256, 'p'), std::string(256, 'p')).status, 200);
  // The lengths add up to 64 + 1 + 63 + 1 + 63 + 1 + 57 + 4 = 254. A helper-made address would not
  // have an exact length, so the first letter alone keeps the two backends' addresses apart.
  const std::string longest = (GetParam() == Backend::Sqlite ? "s" : "p") + std::string(63, 'x') + "@" +
                              std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(57, 'c') + ".com";
  ASSERT_EQ(longest.size(), 254u);
  EXPECT_EQ(registerWith(longest, "secret123", "secret123").status, 200);
  // The ten refused forms add nothing; only the three accepted ones count.
  EXPECT_EQ(std::stoi(accounts()), std::stoi(before) + 3);
}

TEST_P(AccountCalls, ARegistrationWithBrokenContentCreatesNoAccount) {
  const std::string email = freshEmail("broken");
  // The content is a JSON string holding JSON of its own, in which coins is text. The e-mail and
  // password are fine, so only the content can cause the refusal.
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
  // The whole bodies must match, or the reply would tell a stranger which e-mails have accounts.
  EXPECT_EQ(wrong.body, unknown.body);
  EXPECT_EQ(wrong.json()["errors"]["email"], Json::array({"These credentials do not match our records."}));
  EXPECT_EQ(wrong.json()["errors"]["password"], Json::array());
}

TEST_P(AccountCalls, LoginNamesMissingFields) {
  // The e-mail is empty and the password is absent; both count as missing.
  const HttpReply reply = postJson(port(), "/api/login", R"({"email":""})");
  EXPECT_EQ(reply.status, 422);
  EXPECT_EQ(reply.json()["errors"]["email"], Json::array({"The email field is required."}));
  EXPECT_EQ(reply.json()["errors"]["password"], Json::array({"The password field is required."}));
  // Values of the wrong JSON type must also end in an ordinary validation reply.
  const HttpReply typed = postJson(port(), "/api/login", R"({"email":5,"password":["x"]})");
  EXPECT_EQ(typed.status, 422);
  EXPECT_EQ(typed.json()["errors"]["email"], Json::array({"The email must be a string."}));
}

TEST_P(AccountCalls, FailedLoginsForOneEmailSlowTheGuesserWhileTheOwnerStillLogsIn) {
  const std::string email = freshEmail("guessed");
  cloud().registerAccount(email, "right-password");
  const std::string attacker = freshSource();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(login(email, "guess-" + std::to_string(i), attacker).status, 422);
  // The sixth guess waits 2 s, even with the right password: the guesser cannot tell. (A wait
  // counts whole seconds of the service's clock, so it may show one less.)
  const auto waitOf = [](const HttpReply& reply) {
    // A missing header gives -1, which matches none of the expected waits, so the caller's check
    // fails too.
    EXPECT_EQ(reply.status, 429);
    return reply.headers.contains("retry-after") ? std::stoi(reply.headers.at("retry-after")) : -1;
  };
  const HttpReply slowed = login(email, "right-password", attacker);
  EXPECT_TRUE(slowed.json()["message"].is_string());
  const int first = waitOf(slowed);
  EXPECT_TRUE(first == 1 || first == 2) << first;
  // Each guess past the wait makes the next wait twice as long.
  const std::string subject = "login:email:" + email;
  // Moving the events back 100 s outlasts even the 16 s wait. In each round the first guess is
  // checked and booked, and the second meets the new wait: 4 s after six failures, 8 after seven,
  // 16 after eight. Refused attempts do not lengthen it.
  for (const int expected : {4, 8, 16}) {
    cloud().execute("UPDATE limit_events SET happened_at = happened_at - 100 WHERE subject = $1", subject);
    EXPECT_EQ(login(email, "another-guess", attacker).status, 422);
    const int wait = waitOf(login(email, "another-guess", attacker));
    EXPECT_TRUE(wait == expected || wait == expected - 1) << wait;
  }
  // The owner, from an address with no failures, logs in at once; that clears the e-mail's failures.
  EXPECT_EQ(login(email, "right-password", freshSource()).status, 200);
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM limit_events WHERE subject = $1", subject), "0");
  // A plain refusal instead of a wait shows that the count for this e-mail began again.
  EXPECT_EQ(login(email, "guess-7", attacker).status, 422);
}

TEST_P(AccountCalls, TwentyFailedLoginsFromOneAddressRefuseThatAddressOnly) {
  const std::string email = freshEmail("bystander");
  cloud().registerAccount(email, "right-password");
  const std::string attacker = freshSource();
  // Each guess names another e-mail, so no single e-mail reaches its own limit and only the
  // address collects failures.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(login(freshEmail("spray"), "whatever1", attacker).status, 422);
  const HttpReply refused = login(email, "right-password", attacker);
  EXPECT_EQ(refused.status, 429);
  EXPECT_GT(std::stoi(refused.headers.at("retry-after")), 0);
  // The wait can be no longer than the 15 minutes, 900 s, for which failures count.
  EXPECT_LE(std::stoi(refused.headers.at("retry-after")), 900);
  EXPECT_EQ(login(email, "right-password", freshSource()).status, 200);
  // Once the failures are older than 15 minutes the address may try again.
  cloud().execute("UPDATE limit_events SET happened_at = happened_at - 901 WHERE subject = $1",
                  "login:address:" + attacker);
  // The failures were moved back 901 s, one second past that window.
  EXPECT_EQ(login(email, "right-password", attacker).status, 200);
}

TEST_P(AccountCalls, ABurstOfWrongPasswordsForOneEmailGetsFiveGuessesThrough) {
  const std::string email = freshEmail("burst");
  cloud().registerAccount(email, "right-password");
  const std::string attacker = freshSource();
  constexpr int kBurst = 30;
  // Sized before the threads start, so each writes its own element without a lock and nothing is
  // reallocated.
  std::vector<int> statuses(kBurst);
  std::vector<std::thread> guesses;
  for (int i = 0; i < kBurst; ++i) {
    // The index is captured by value because the loop changes it while the threads run.
    guesses.emplace_back([&, i] { statuses[static_cast<std::size_t>(i)] = login(email, "guess" + std::to_string(i), attacker).status; });
  }
  for (std::thread& guess : guesses) guess.join();
  // Every attempt is booked before its hash: five are checked, and the rest refused (or told the
  // service is busy, which is no guess either).
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 422), 5);
  // The three counts must add up to all thirty, so a success or any other status fails the test.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 422) + std::count(statuses.begin(), statuses.end(), 429) +
                std::count(statuses.begin(), statuses.end(), 503),
            kBurst);
}

TEST_P(AccountCalls, OneAddressRegistersTenAccountsAnHour) {
  const std::string address = freshSource();
  // Unlike registerWith, this keeps one address for all calls. The e-mail changes with n, so a
  // refusal cannot come from a taken e-mail.
  const auto registerFrom = [&](int n) {
    return postJson(port(), "/api/register",
                    R"({"email":)" + jsonString(freshEmail("many" + std::to_string(n))) +
                        R"(,"password":"secret123","password_confirmation":"secret123"})",
                    "", address);
  };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(registerFrom(i).status, 200);
  const std::string before = accounts();
  // Calls 0 to 9 used up the ten, so this is the eleventh.
  const HttpReply refused = registerFrom(10);
  EXPECT_EQ(refused.status, 429);
  EXPECT_GT(std::stoi(refused.headers.at("retry-after")), 0);
  EXPECT_TRUE(refused.json()["message"].is_string());
  EXPECT_EQ(accounts(), before);
  EXPECT_EQ(registerWith(freshEmail("elsewhere"), "secret123", "secret123").status, 200);
}

// GoogleTest runs a TEST_P only for the parameters its suite is instantiated with, so the tests
// above depend on this line.
RC_ON_EACH_BACKEND(AccountCalls);

}  // namespace
}  // namespace rc::test
