// The store call: which snapshot wins, what a refused upload leaves behind, and bad tokens.

#include <gtest/gtest.h>

#include "server/BackendParam.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

class StoreCall : public OnEachBackend {
 protected:
  HttpReply store(const std::string& token, const std::string& content) {
    return postJson(port(), "/api/store/velnor", R"({"content":)" + jsonString(content) + "}", bearer(token));
  }
  std::string stored(const std::string& email) {
    return cloud().query(
        "SELECT content FROM snapshots WHERE account_id = (SELECT id FROM accounts WHERE email = $1)", email);
  }
};

struct Standing {
  double maxScore;
  int skins;
  int coins;
};

struct Meeting {
  const char* what;
  Standing stored;
  Standing upload;
  bool kept;
};

TEST_P(StoreCall, TheStoredSnapshotWinsOnlyWhenItIsAhead) {
  const std::vector<Meeting> cases = {
      {"higher best level uploaded", {5, 3, 900}, {6, 1, 0}, true},
      {"higher best level stored", {6, 1, 0}, {5, 3, 900}, false},
      {"equal level, more skins stored", {5, 3, 0}, {5, 2, 900}, false},
      {"equal level, more skins uploaded", {5, 2, 900}, {5, 3, 0}, true},
      {"equal level and skins, more coins stored", {5, 2, 100}, {5, 2, 99}, false},
      {"equal level and skins, more coins uploaded", {5, 2, 99}, {5, 2, 100}, true},
      {"all equal", {5, 2, 100}, {5, 2, 100}, true},
      {"fractions of a level count", {5.5, 1, 0}, {5.25, 9, 9}, false},
  };
  for (const Meeting& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string email = freshEmail("meeting");
    const std::string storedJson = progressJson(c.stored.maxScore, c.stored.skins, c.stored.coins);
    const Account account = cloud().registerAccount(email, "secret123", storedJson);
    const std::string upload = progressJson(c.upload.maxScore, c.upload.skins, c.upload.coins);
    const HttpReply reply = store(account.token, upload);
    ASSERT_EQ(reply.status, 200) << reply.body;
    if (c.kept) {
      EXPECT_EQ(reply.json(), (Json{{"message", "uploaded"}, {"content", ""}}));
      EXPECT_EQ(stored(email), upload);
    } else {
      EXPECT_EQ(reply.json(), (Json{{"message", "fetch_me"}, {"content", storedJson}}));
      EXPECT_EQ(stored(email), storedJson);
    }
  }
}

TEST_P(StoreCall, TheFirstStoreOfAnAccountWithoutSnapshotIsKept) {
  const std::string email = freshEmail("empty");
  const Account account = cloud().registerAccount(email);
  EXPECT_EQ(stored(email), "");
  EXPECT_EQ(store(account.token, progressJson(0, 1, 0)).json()["message"], "uploaded");
  EXPECT_EQ(store(account.token, progressJson(0, 1, 0)).json()["message"], "uploaded");
}

TEST_P(StoreCall, MissingUnknownMalformedAndExpiredTokensAre401) {
  const std::string email = freshEmail("tokens");
  const Account account = cloud().registerAccount(email);
  const std::string body = R"({"content":)" + jsonString(progressJson(1, 1, 1)) + "}";
  const std::vector<std::pair<const char*, std::string>> headers = {
      {"no header", ""},
      {"no scheme", "Authorization: " + account.token + "\r\n"},
      {"other scheme", "Authorization: Basic " + account.token + "\r\n"},
      {"unknown token", bearer(std::string(43, 'A'))},
      {"token of another form", bearer("' OR 1=1 --")},
      {"token with a tail", bearer(account.token + "x")},
  };
  for (const auto& [what, header] : headers) {
    SCOPED_TRACE(what);
    const HttpReply reply = postJson(port(), "/api/store/velnor", body, header);
    EXPECT_EQ(reply.status, 401);
    EXPECT_TRUE(reply.json()["message"].is_string());
  }
  EXPECT_EQ(stored(email), "");
  EXPECT_EQ(postJson(port(), "/api/store/velnor", body, bearer(account.token)).status, 200);
  cloud().execute(
      "UPDATE tokens SET expires_at = created_at WHERE account_id = (SELECT id FROM accounts WHERE email = $1)", email);
  EXPECT_EQ(postJson(port(), "/api/store/velnor", body, bearer(account.token)).status, 401);
}

TEST_P(StoreCall, ATokenLastsOneHundredAndEightyDays) {
  const std::string email = freshEmail("lifetime");
  cloud().registerAccount(email);
  EXPECT_EQ(cloud().query("SELECT expires_at - created_at FROM tokens WHERE account_id = "
                          "(SELECT id FROM accounts WHERE email = $1)",
                          email),
            std::to_string(180 * 24 * 3600));
}

TEST_P(StoreCall, ContentThatIsNotAValidProgressSnapshotChangesNothing) {
  const std::string email = freshEmail("content");
  const std::string kept = progressJson(2, 1, 10);
  const Account account = cloud().registerAccount(email, "secret123", kept);
  const std::string valid = progressJson(3, 1, 10);
  std::string nested = "{\"ids\":";
  for (int i = 0; i < 50; ++i) nested += "[";
  const std::vector<std::pair<const char*, std::string>> bodies = {
      {"no content", R"({})"},
      {"empty content", R"({"content":""})"},
      {"content as an object", R"({"content":{"maxScore":3}})"},
      {"not JSON", R"({"content":"{maxScore:3"})"},
      {"an array", R"({"content":"[1,2]"})"},
      {"an unknown key", R"({"content":)" + jsonString(valid.substr(0, valid.size() - 1) + R"(,"cheat":1})") + "}"},
      {"coins as text", R"({"content":"{\"coins\":\"9\"}"})"},
      {"coins past 32 bits", R"({"content":"{\"coins\":2147483648}"})"},
      {"maxScore past a float", R"({"content":"{\"maxScore\":1e39}"})"},
      {"a skin that is a number", R"({"content":"{\"boughtSkins\":[1]}"})"},
      {"a skin with another key", R"({"content":"{\"boughtSkins\":[{\"id\":1,\"x\":2}]}"})"},
      {"a switch as a number", R"({"content":"{\"muteMusic\":1}"})"},
      {"deeply nested", R"({"content":)" + jsonString(nested) + "}"},
  };
  for (const auto& [what, body] : bodies) {
    SCOPED_TRACE(what);
    const HttpReply reply = postJson(port(), "/api/store/velnor", body, bearer(account.token));
    EXPECT_EQ(reply.status, 422) << reply.body;
    EXPECT_TRUE(reply.json()["message"].is_string());
  }
  EXPECT_EQ(stored(email), kept);
}

TEST_P(StoreCall, ContentUpTo64KiBIsKeptAndOneByteMoreIsRefused) {
  const std::string email = freshEmail("large");
  const Account account = cloud().registerAccount(email);
  // A valid snapshot padded with owned-skin ids to exactly 64 KiB.
  const std::string head = progressJson(1, 1, 0);
  const std::string prefix = head.substr(0, head.find("\"ids\":[") + 7);
  const std::string suffix = head.substr(head.find("\"ids\":[") + 7);
  std::string ids = "1";
  while (prefix.size() + ids.size() + suffix.size() + 2 <= 65536) ids += ",1";
  if (prefix.size() + ids.size() + suffix.size() < 65536) ids += "1";
  const std::string largest = prefix + ids + suffix;
  ASSERT_EQ(largest.size(), 65536u);
  EXPECT_EQ(store(account.token, largest).status, 200);
  EXPECT_EQ(stored(email), largest);
  const std::string tooLarge = prefix + ids + "1" + suffix;
  const HttpReply refused = store(account.token, tooLarge);
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(stored(email), largest);
}

RC_ON_EACH_BACKEND(StoreCall);

}  // namespace
}  // namespace rc::test
