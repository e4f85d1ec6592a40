// Sessions a player can end: logging out one device or all of them, changing the password,
// deleting the account, on both backends.

#include <gtest/gtest.h>

#include "server/BackendParam.h"

namespace rc::test {
namespace {

// Ends sessions over HTTP and then finds out which tokens still work by making a store call with
// each: 200 means the session lives, 401 that it is over. Accounts start with the session that
// registerAccount gives them, and loginToken opens further ones for the same account. Where a
// reply cannot show enough, the tables are read directly. The steps within a test build on each
// other, since each relies on the sessions that earlier steps ended or left alive.
class SessionCalls : public OnEachBackend {
 protected:
  // Sends the same snapshot each time and returns only the status, so a change from 200 to 401
  // comes from the token and not from the content.
  int storeWith(const std::string& token) {
    return postJson(port(), "/api/store/velnor", R"({"content":)" + jsonString(progressJson(2, 1, 10)) + "}",
                    bearer(token))
        .status;
  }
  // A refused login gives "" instead of failing the test, so the helper also serves for passwords
  // that must no longer work.
  std::string loginToken(const std::string& email, const std::string& password) {
    const HttpReply reply = postJson(port(), "/api/login",
                                     R"({"email":)" + jsonString(email) + R"(,"password":)" + jsonString(password) + "}",
                                     "", freshSource());
    return reply.status == 200 ? reply.json()["token"].get<std::string>() : "";
  }
};

TEST_P(SessionCalls, LogoutEndsThisSessionOnlyAndLogoutAllEndsEveryOne) {
  const Account ann = cloud().registerAccount(freshEmail("logout"), "secret123");
  const std::string phone = loginToken(ann.email, "secret123");
  const std::string tablet = loginToken(ann.email, "secret123");
  ASSERT_FALSE(phone.empty());
  const HttpReply out = postJson(port(), "/api/logout", "{}", bearer(ann.token));
  EXPECT_EQ(out.status, 200);
  EXPECT_TRUE(out.json()["message"].is_string());
  EXPECT_EQ(storeWith(ann.token), 401);
  // Logging out needs a live session itself, so repeating it with the ended token is 401, not a
  // second 200.
  EXPECT_EQ(postJson(port(), "/api/logout", "{}", bearer(ann.token)).status, 401);
  EXPECT_EQ(storeWith(phone), 200);

  EXPECT_EQ(postJson(port(), "/api/logout-all", "{}", bearer(phone)).status, 200);
  EXPECT_EQ(storeWith(phone), 401);
  EXPECT_EQ(storeWith(tablet), 401);
  // Ended sessions must be gone from the table, not just marked as ended. The count comes back as
  // text, hence "0".
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM tokens WHERE account_id = (SELECT id FROM accounts WHERE email = $1)",
                          ann.email),
            "0");
  // Logging in again works as ever.
  EXPECT_EQ(storeWith(loginToken(ann.email, "secret123")), 200);
}

TEST_P(SessionCalls, ChangingThePasswordNeedsTheOldOneAndEndsEveryOtherSession) {
  const Account bob = cloud().registerAccount(freshEmail("password"), "old-secret");
  const std::string other = loginToken(bob.email, "old-secret");
  // Each change is sent from bob.token's session, so the other session is a bystander and the
  // store calls show what became of it.
  const auto change = [&](const std::string& current, const std::string& next, const std::string& confirmation) {
    return postJson(port(), "/api/password",
                    R"({"current_password":)" + jsonString(current) + R"(,"password":)" + jsonString(next) +
                        R"(,"password_confirmation":)" + jsonString(confirmation) + "}",
                    bearer(bob.token), freshSource());
  };
  const HttpReply wrong = change("not-the-secret", "new-secret", "new-secret");
  EXPECT_EQ(wrong.status, 422);
  EXPECT_EQ(wrong.json()["errors"]["current_password"], nlohmann::json::array({"The password is incorrect."}));
  // The current password is right in both calls, so the refusal must come from the new one: first
  // it is too short, then its confirmation differs.
  EXPECT_EQ(change("old-secret", "short", "short").status, 422);
  EXPECT_EQ(change("old-secret", "new-secret", "other-secret").status, 422);
  // Three refused changes must not have ended any other session.
  EXPECT_EQ(storeWith(other), 200);

  EXPECT_EQ(change("old-secret", "new-secret", "new-secret").status, 200);
  EXPECT_EQ(storeWith(bob.token), 200);  // the session that changed it goes on
  EXPECT_EQ(storeWith(other), 401);
  EXPECT_EQ(loginToken(bob.email, "old-secret"), "");
  EXPECT_NE(loginToken(bob.email, "new-secret"), "");
  // The body lacks every field too, yet the answer is 401 and not 422: the token is checked before
  // the fields.
  EXPECT_EQ(postJson(port(), "/api/password", "{}", "").status, 401);
}

TEST_P(SessionCalls, DeletingTheAccountTakesItsSnapshotScoreAndRankWithIt) {
  const Account gone = cloud().registerAccount(freshEmail("delete"), "secret123", progressJson(9, 1, 40));
  const Account stays = cloud().registerAccount(freshEmail("stays"), "secret123");
  // Below the scores of the leaderboard's own tests, which expect to be the top.
  cloud().rank(gone.email, 900001);
  // One point less than the other account, so this one ranks behind it and moves up when it is
  // deleted.
  cloud().rank(stays.email, 900000);
  // The rank is compared with itself later, so the test does not depend on how many other accounts
  // are on the board.
  const int rankBefore = get(port(), "/api/leaderboards/leaderboard?limit=1", bearer(stays.token)).json()["me"]["rank"];
  const auto remove = [&](const std::string& password) {
    const std::string body = R"({"password":)" + jsonString(password) + "}";
    // bearer() brings its own line end, which is why Content-Length can follow it directly.
    return sendRaw(port(),
                   "DELETE /api/account HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Type: application/json\r\n" +
                       bearer(gone.token) + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body,
                   freshSource());
  };
  EXPECT_EQ(remove("wrong-pass").status, 422);
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM accounts WHERE email = $1", gone.email), "1");
  const HttpReply deleted = remove("secret123");
  EXPECT_EQ(deleted.status, 200) << deleted.body;
  EXPECT_EQ(cloud().query("SELECT COUNT(*) FROM accounts WHERE email = $1", gone.email), "0");
  EXPECT_EQ(storeWith(gone.token), 401);
  EXPECT_EQ(postJson(port(), "/api/login", R"({"email":)" + jsonString(gone.email) + R"(,"password":"secret123"})", "",
                     freshSource())
                .status,
            422);
  // The one behind it moves up a place.
  const HttpReply board = get(port(), "/api/leaderboards/leaderboard?limit=1", bearer(stays.token));
  // If the rank was 8 before the deletion, it must be 7 now.
  EXPECT_EQ(board.json()["me"]["rank"], rankBefore - 1);
}

RC_ON_EACH_BACKEND(SessionCalls);

}  // namespace
}  // namespace rc::test
