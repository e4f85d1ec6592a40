// The store call: what the service keeps and hands back, what a refused upload leaves behind, and
// bad tokens.

#include <gtest/gtest.h>

#include "progress/ProgressData.h"
#include "server/BackendParam.h"
#include "shared/ProgressTexts.h"

namespace rc::test {
namespace {

using Json = nlohmann::json;

// Uploads progress snapshots and checks the status, the message and the text left in the snapshots
// table. An accepted upload is answered "uploaded" and kept as sent, while "fetch_me" hands back a
// content that has also become the stored one. A refused upload is expected to leave the stored
// text as it was. Accounts are registered under fresh addresses, so no snapshot from another test
// can decide a result.
class StoreCall : public OnEachBackend {
 protected:
  // The snapshot travels as a JSON string within the JSON body, so jsonString must escape its
  // quotes; the service gets one text, not a nested object.
  HttpReply store(const std::string& token, const std::string& content) {
    return postJson(port(), "/api/store/velnor", R"({"content":)" + jsonString(content) + "}", bearer(token));
  }
  // Reads the table past the service, so the kept text can be compared byte for byte. An account
  // without a snapshot gives "".
  std::string stored(const std::string& email) {
    return cloud().query(
        "SELECT content FROM snapshots WHERE account_id = (SELECT id FROM accounts WHERE email = $1)", email);
  }
};

// A whole snapshot of a new player with the members a meeting is decided by.
std::string snapshot(double best, const std::vector<int>& skins, int coins, bool muteMusic = false,
                     int longevity = 0) {
  // Starting from a new player's members keeps the text whole, whatever the arguments are.
  nlohmann::ordered_json json = newPlayerSnapshot();
  json["maxScore"] = best;
  json["coins"] = coins;
  // Drops the skins a new player starts with, so that exactly the given ids are owned.
  json["boughtSkins"] = nlohmann::ordered_json::array();
  for (int id : skins) json["boughtSkins"].push_back({{"id", id}});
  json["muteMusic"] = muteMusic;
  // operator[] adds a key that is missing, so any other spelling would quietly create a second
  // member and leave the new player's value in place.
  json["longetivityIndex"] = longevity;
  return json.dump();
}

// One meeting of a stored snapshot with an upload, and the answer expected. handedBack stays empty
// for "uploaded", where the reply's content is empty as well.
struct Meeting {
  const char* what;
  std::string stored;
  std::string upload;
  const char* message;
  std::string handedBack;  ///< the content of a "fetch_me", which is then the stored snapshot
};

// The answer never holds less than the upload in the best level, the coins or the owned skins.
TEST_P(StoreCall, AnUploadIsKeptHandedTheStoredSnapshotOrAMergeAndLosesNothing) {
  // A merge takes the higher best, the larger coins and the skins of both sides, while muteMusic
  // follows the upload: best 10 with 100 coins, muted, meeting best 5 with 50000 coins, not muted,
  // gives best 10 with 50000 coins, not muted. A stored snapshot ahead in everything comes back
  // whole, its muteMusic included. A longevity of 9 against 0 is enough to turn an upload that
  // leads in the best level into a merge.
  const std::vector<Meeting> cases = {
      {"the upload ahead in everything", snapshot(5, {1}, 10), snapshot(6, {1, 2}, 900), "uploaded", ""},
      {"all equal", snapshot(5, {1, 2}, 100), snapshot(5, {1, 2}, 100), "uploaded", ""},
      {"the upload ahead, the stored more lively", snapshot(5, {1}, 10, false, 9), snapshot(6, {1}, 10), "fetch_me",
       snapshot(6, {1}, 10, false, 9)},
      {"the stored ahead in everything", snapshot(6, {1, 3}, 900, true), snapshot(5, {1}, 100), "fetch_me",
       snapshot(6, {1, 3}, 900, true)},
      {"a higher best stored, more coins uploaded", snapshot(10, {1}, 100, true), snapshot(5, {1}, 50000),
       "fetch_me", snapshot(10, {1}, 50000)},
      {"other skins on each side", snapshot(3, {1, 2, 3}, 0), snapshot(3, {1, 4}, 0), "fetch_me",
       snapshot(3, {1, 2, 3, 4}, 0)},
      {"more skins stored, more coins uploaded", snapshot(3, {1, 2}, 5), snapshot(3, {1}, 6, true), "fetch_me",
       snapshot(3, {1, 2}, 6, true)},
  };
  for (const Meeting& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string email = freshEmail("meeting");
    const Account account = cloud().registerAccount(email, "secret123", c.stored);
    const HttpReply reply = store(account.token, c.upload);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json()["message"], c.message);
    // message is a plain pointer, so it is wrapped in a string to compare the characters and not
    // the addresses.
    if (std::string(c.message) == "uploaded") {
      EXPECT_EQ(reply.json()["content"], "");
      EXPECT_EQ(stored(email), c.upload);
    } else {
      // Parsed before comparing, so the order of members does not matter. The order within arrays
      // still does: skins 1, 2, 3 meeting 1, 4 must come back as 1, 2, 3, 4.
      EXPECT_EQ(nlohmann::json::parse(reply.json()["content"].get<std::string>()), nlohmann::json::parse(c.handedBack));
      // Compared as text: the device and the service must end up holding the very same snapshot.
      EXPECT_EQ(stored(email), reply.json()["content"].get<std::string>());
    }
  }
}

// An older service kept snapshots that are not whole; once such a one was "ahead", every device was
// handed it, refused it and was stuck. It is never ahead: the next upload replaces it.
TEST_P(StoreCall, AStoredSnapshotThatIsNotWholeIsReplacedByTheNextUpload) {
  // No members at all, a best level alone, and negative coins with one skin lacking its id and
  // another listed twice. The 999 is far above the upload's 5, so judging by the best level alone
  // would hand the broken text back.
  for (const std::string& old : {std::string("{}"), std::string(R"({"maxScore":999})"),
                                 std::string(R"({"maxScore":999,"coins":-5,"boughtSkins":[{},{"id":1},{"id":1}]})")}) {
    SCOPED_TRACE(old);
    const std::string email = freshEmail("locked");
    // Registering with a whole snapshot creates the row that the UPDATE below then changes.
    const Account account = cloud().registerAccount(email, "secret123", snapshot(999, {1}, 0));
    // As the older service stored it (these texts hold no quote that would end the literal).
    cloud().execute("UPDATE snapshots SET content = '" + old +
                        "' WHERE account_id = (SELECT id FROM accounts WHERE email = $1)",
                    email);
    const std::string upload = snapshot(5, {1}, 50000);
    const HttpReply reply = store(account.token, upload);
    ASSERT_EQ(reply.status, 200) << reply.body;
    EXPECT_EQ(reply.json()["message"], "uploaded");
    // Equal text also shows that nothing was merged in; a 999 taken over from the old one would
    // appear here.
    EXPECT_EQ(stored(email), upload);
  }
}

// The service and the game's reader take exactly the same texts (shared/ProgressTexts.h).
TEST_P(StoreCall, TheServiceAndTheGamesReaderAgreeOnEveryProgressText) {
  const std::string email = freshEmail("texts");
  const std::string kept = snapshot(2, {1}, 10);
  // One account serves all the texts, so an accepted one may meet what an earlier one left. For
  // those only the status is checked, not whether they were kept or merged.
  const Account account = cloud().registerAccount(email, "secret123", kept);
  for (const ProgressText& c : progressTexts()) {
    SCOPED_TRACE(c.what);
    const HttpReply reply = store(account.token, c.text);
    const Result<ProgressData> game = ProgressData::fromJson(c.text);
    EXPECT_EQ(reply.status == 200, static_cast<bool>(game)) << reply.body;
    // An empty refusal marks a text that must be accepted. Without this check both readers could
    // wrongly refuse it and still agree.
    if (c.refusal.empty()) {
      EXPECT_EQ(reply.status, 200) << reply.body;
      continue;
    }
    const std::string message = reply.json()["message"].get<std::string>();
    // An empty text is stopped as a missing field, so its message does not carry the reader's
    // error.
    if (c.text.empty()) {
      EXPECT_EQ(reply.status, 422);
      EXPECT_EQ(message, "The content field is required.");
      continue;
    }
    if (c.refusal.find("64 KiB") != std::string::npos) {
      // Refused by size before the text is read: by the service's content limit, or by the HTTP
      // layer's body limit when it is larger still.
      EXPECT_TRUE(reply.status == 422 || reply.status == 413) << reply.status;
      EXPECT_TRUE(message == "The content must not be greater than 64 KiB." || message == "The body is too large.")
          << message;
      continue;
    }
    EXPECT_EQ(reply.status, 422);
    // The service must quote the game reader's error word for word, so its wording cannot change
    // on one side alone.
    EXPECT_EQ(message, "The content is not a valid progress snapshot: " + game.error() + ".");
    // The table's own reason must appear too, or both readers could agree on a wrong one.
    EXPECT_NE(message.find(c.refusal), std::string::npos) << message;
  }
}

TEST_P(StoreCall, TheFirstStoreOfAnAccountWithoutSnapshotIsKept) {
  const std::string email = freshEmail("empty");
  const Account account = cloud().registerAccount(email);
  EXPECT_EQ(stored(email), "");
  EXPECT_EQ(store(account.token, progressJson(0, 1, 0)).json()["message"], "uploaded");
  // The second upload equals what is stored, and a tie counts as "uploaded", not "fetch_me".
  EXPECT_EQ(store(account.token, progressJson(0, 1, 0)).json()["message"], "uploaded");
}

TEST_P(StoreCall, MissingUnknownMalformedAndExpiredTokensAre401) {
  const std::string email = freshEmail("tokens");
  const Account account = cloud().registerAccount(email);
  // The body is valid, so the header is the only ground for refusal in the cases below.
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
  // Moving the expiry back to the creation time ends the token without waiting. The same token was
  // accepted just before, so the 401 that follows comes from expiry alone.
  cloud().execute(
      "UPDATE tokens SET expires_at = created_at WHERE account_id = (SELECT id FROM accounts WHERE email = $1)", email);
  EXPECT_EQ(postJson(port(), "/api/store/velnor", body, bearer(account.token)).status, 401);
}

TEST_P(StoreCall, ATokenLastsOneHundredAndEightyDays) {
  const std::string email = freshEmail("lifetime");
  cloud().registerAccount(email);
  // The times are subtracted in the database, so the result does not depend on when the test runs:
  // 180 days are 15552000 seconds.
  EXPECT_EQ(cloud().query("SELECT expires_at - created_at FROM tokens WHERE account_id = "
                          "(SELECT id FROM accounts WHERE email = $1)",
                          email),
            std::to_string(180 * 24 * 3600));
}

TEST_P(StoreCall, AContentFieldThatHoldsNoSnapshotTextChangesNothing) {
  const std::string email = freshEmail("content");
  const std::string kept = progressJson(2, 1, 10);
  const Account account = cloud().registerAccount(email, "secret123", kept);
  const std::vector<std::pair<const char*, std::string>> bodies = {
      {"no content", R"({})"},
      {"empty content", R"({"content":""})"},
      {"content as an object", R"({"content":{"maxScore":3}})"},
      {"a partial snapshot", R"({"content":"{\"maxScore\":3}"})"},
  };
  for (const auto& [what, body] : bodies) {
    SCOPED_TRACE(what);
    const HttpReply reply = postJson(port(), "/api/store/velnor", body, bearer(account.token));
    EXPECT_EQ(reply.status, 422) << reply.body;
    EXPECT_TRUE(reply.json()["message"].is_string());
  }
  // None of the four refused bodies may have touched the snapshot given at registration.
  EXPECT_EQ(stored(email), kept);
}

TEST_P(StoreCall, ContentUpTo64KiBIsKeptAndOneByteMoreIsRefused) {
  const std::string email = freshEmail("large");
  const Account account = cloud().registerAccount(email);
  // A valid snapshot padded with owned-skin ids to exactly 64 KiB.
  const std::string head = progressJson(1, 1, 0);
  // The 7 is the length of "ids":[ with its quotes, so the cut falls right behind the bracket and
  // the new ids go in there.
  const std::string prefix = head.substr(0, head.find("\"ids\":[") + 7);
  const std::string suffix = head.substr(head.find("\"ids\":[") + 7);
  std::string ids = "1";
  while (prefix.size() + ids.size() + suffix.size() + 2 <= 65536) ids += ",1";
  // Each turn of the loop adds two bytes, so it stops at 65536 or one short. At 65535 one more
  // digit turns the last id from 1 into 11 and fills the gap.
  if (prefix.size() + ids.size() + suffix.size() < 65536) ids += "1";
  const std::string largest = prefix + ids + suffix;
  ASSERT_EQ(largest.size(), 65536u);
  EXPECT_EQ(store(account.token, largest).status, 200);
  EXPECT_EQ(stored(email), largest);
  // Another digit only lengthens the last id, so the JSON stays well formed and the size of 65537
  // bytes is what gets it refused.
  const std::string tooLarge = prefix + ids + "1" + suffix;
  const HttpReply refused = store(account.token, tooLarge);
  EXPECT_EQ(refused.status, 422);
  EXPECT_EQ(stored(email), largest);
}

RC_ON_EACH_BACKEND(StoreCall);

}  // namespace
}  // namespace rc::test
