// The cloud client against a service that fails in every way a real one can: silence, errors,
// bodies that are not what they should be, tokens that must not reach a header, floods, and replies
// that come after the player moved on.

#include <atomic>
#include <chrono>

#include "CloudSceneFixture.h"
#include "FakeService.h"
#include "JsonBodies.h"
#include "platform/log/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace rc::test {
namespace {

using namespace std::chrono_literals;

class MisbehavingService : public CloudSceneTest {
 protected:
  FakeService service;

  /// A player logged in with `token` in this data folder before the game starts.
  void storeLogin(const std::string& token) {
    std::ofstream(dataDir_ / "credentials.json") << R"({"vn_token":")" << token << R"("})";
    std::filesystem::permissions(dataDir_ / "credentials.json",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ofstream(dataDir_ / "prefs.json") << R"({"vn_email":"ann@example.com"})";
  }

  void login() {
    openLogin();
    LoginHelper& form = *LoginHelper::inst();
    form.email->setText("ann@example.com");
    form.password->setText("correct horse");
    form.Login();
  }

  /// Logins succeed after `delay` and stores are kept.
  void acceptLoginAfter(std::chrono::milliseconds delay) {
    service.server.Post("/api/login", [this, delay](const httplib::Request&, httplib::Response& res) {
      service.hold(delay);
      res.set_content(R"({"email":"ann@example.com","token":"token-9"})", kJson);
    });
    service.server.Post("/api/store/velnor", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"message":"uploaded","content":""})", kJson);
    });
    service.start();
  }

  void writeSave(int coins, float best) {
    progress().coins = coins;
    progress().maxScore = best;
    SaveSystem::SaveProgress(progress());
  }
};

// A call that blocked a frame would hold it for the whole time-out (3 s); a loaded machine may
// make a frame slow, never that slow.
constexpr double kFrameThatWaitedSeconds = 2.0;

TEST_F(MisbehavingService, ASilentServiceFailsTheStoreAfterThreeSecondsWhileTheFramesGoOn) {
  service.server.Post("/api/store/velnor", [this](const httplib::Request&, httplib::Response& res) {
    service.hold(60s);
    res.set_content(R"({"message":"uploaded","content":""})", kJson);
  });
  service.start();
  storeLogin("token-1");
  const auto sent = std::chrono::steady_clock::now();  // before the call goes, however slow the start
  startWorld(service.url());
  ASSERT_TRUE(cloud().storing()) << "the store of the game's start";

  double slowestFrame = 0;
  ASSERT_TRUE(waitFor(
      [&] {
        const auto before = std::chrono::steady_clock::now();
        step();
        slowestFrame = std::max(
            slowestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        return !cloud().storing();
      },
      50));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
  EXPECT_GE(waited, 2.9);
  EXPECT_LT(slowestFrame, kFrameThatWaitedSeconds) << "a frame waited for the network";
  EXPECT_TRUE(cloud().HasApiToken()) << "a store that timed out keeps the login";
}

// Argon2id on a busy machine takes longer than a store may: a login that succeeds after 4 s
// logs the player in rather than saying the service could not be reached.
TEST_F(MisbehavingService, ALoginSlowerThanTheStoresLimitStillLogsIn) {
  acceptLoginAfter(4s);
  startWorld(service.url());
  login();
  LoginHelper& form = *LoginHelper::inst();
  EXPECT_TRUE(shown(form.loading)) << "the form shows that it is working";
  ASSERT_TRUE(settle());
  EXPECT_TRUE(cloud().HasApiToken());
  EXPECT_FALSE(shown(form.loginErrorServer));
  EXPECT_FALSE(shown(form.loading));
}

// A player who presses LOG IN again while the first attempt is on its way sends nothing more: the
// form waits for the one answer.
TEST_F(MisbehavingService, PressesWhileALoginIsOnItsWaySendNoMoreLogins) {
  std::atomic<int> logins{0};
  service.server.Post("/api/login", [&](const httplib::Request&, httplib::Response& res) {
    ++logins;
    service.hold(500ms);
    res.set_content(R"({"email":"ann@example.com","token":"token-9"})", kJson);
  });
  service.start();
  startWorld(service.url());
  login();
  for (int press = 0; press < 3; ++press) LoginHelper::inst()->Login();
  ASSERT_TRUE(settle());
  EXPECT_EQ(logins.load(), 1);
  EXPECT_TRUE(cloud().HasApiToken());
  EXPECT_FALSE(shown(LoginHelper::inst()->loading));
  LoginHelper::inst()->Login();
  ASSERT_TRUE(settle());
  EXPECT_EQ(logins.load(), 2) << "once the answer is in, the button works again";
}

// Each call may carry its own limit; without one the client's holds.
TEST_F(MisbehavingService, ACallsOwnTimeLimitReplacesTheClientsForThatCallOnly) {
  service.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    service.hold(60s);
    res.set_content("{}", kJson);
  });
  service.start();
  HttpClient http({.timeoutMs = 20000});
  std::optional<HttpReply> shortCall;
  std::optional<HttpReply> defaultCall;
  http.send({.method = "GET", .url = service.url() + "/slow", .timeoutMs = 200},
            [&](const HttpReply& reply) { shortCall = reply; });
  http.send({.method = "GET", .url = service.url() + "/slow"}, [&](const HttpReply& reply) { defaultCall = reply; });
  const auto sent = std::chrono::steady_clock::now();
  while (!shortCall && std::chrono::steady_clock::now() - sent < 15s) {
    http.deliver();
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(shortCall) << "the call's own 200 ms were not applied";
  EXPECT_EQ(shortCall->error, "no reply within 200 ms");
  EXPECT_FALSE(defaultCall) << "the other call still waits within the client's 20 s";
}

TEST_F(MisbehavingService, ClosingTheGameCancelsTheCallsInFlightAtOnce) {
  std::atomic<int> calls{0};
  service.server.Post("/api/login", [&](const httplib::Request&, httplib::Response& res) {
    ++calls;
    service.hold(10s);
    res.set_content(R"({"email":"ann@example.com","token":"late"})", kJson);
  });
  service.start();
  startWorld(service.url());
  login();
  ASSERT_TRUE(waitFor([&] { return calls == 1; }));
  const auto closing = std::chrono::steady_clock::now();
  world_.reset();  // the objects go first, then the HTTP client with its call
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - closing).count(), 1.0);
  EXPECT_FALSE(std::filesystem::exists(dataDir_ / "credentials.json")) << "nothing was delivered";
}

// Each reply that cannot be used takes the server-error path of its call and stores nothing.
struct BadReply {
  const char* name;
  int status;
  std::string body;
  const char* type;
};

void PrintTo(const BadReply& reply, std::ostream* out) { *out << reply.name; }

class BadLoginReply : public MisbehavingService, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadLoginReply, ShowsTheServerNoticeAndKeepsThePlayerLoggedOut) {
  const BadReply& bad = GetParam();
  service.server.Post("/api/login", [&](const httplib::Request&, httplib::Response& res) {
    res.status = bad.status;
    res.set_content(bad.body, bad.type);
  });
  service.start();
  startWorld(service.url());
  log::Capture capture;
  login();
  ASSERT_TRUE(settle());
  LoginHelper& form = *LoginHelper::inst();
  EXPECT_TRUE(shown(form.loginErrorServer));
  EXPECT_FALSE(shown(form.loginErrorUser));
  EXPECT_FALSE(shown(form.loading));
  EXPECT_FALSE(cloud().HasApiToken());
  EXPECT_FALSE(capture.contains("Login Success!"));
  EXPECT_TRUE(capture.contains("Login failed"));
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEPAUSE);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BadLoginReply,
    ::testing::Values(
        BadReply{"Html500", 500, "<html><body><h1>Internal Server Error</h1></body></html>", "text/html"},
        BadReply{"NotJson", 200, "Welcome to our new website!", "text/html"},
        BadReply{"JsonArray", 200, "[1,2,3]", kJson},
        BadReply{"TokenWithCrLf", 200, R"({"email":"ann@example.com","token":"abc\r\nX-Evil: 1"})", kJson},
        BadReply{"TokenNull", 200, R"({"email":"ann@example.com","token":"null"})", kJson},
        BadReply{"NoToken", 200, R"({"email":"ann@example.com"})", kJson},
        BadReply{"TokenTooLong", 200,
                 R"({"email":"ann@example.com","token":")" + std::string(5000, 'a') + "\"}", kJson},
        BadReply{"EmailWithNewline", 200, R"({"email":"ann@example.com\nroot","token":"abc"})", kJson},
        BadReply{"TokenNotAString", 200, R"({"email":"ann@example.com","token":12345})", kJson},
        BadReply{"RefusalThatIsNotTheCatchRecord", 422, R"({"message":"no","errors":["email"]})", kJson},
        BadReply{"TenMegabytes", 200, std::string(10 * 1024 * 1024, ' ') + "{}", kJson}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MisbehavingService, ARegistrationReplyThatIsNotJsonIsAServerFailure) {
  service.server.Post("/api/register", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("OK!", "text/plain");
  });
  service.start();
  startWorld(service.url());
  openRegister();
  RegisterHelper& form = *RegisterHelper::inst();
  form.email->setText("ann@example.com");
  form.password->setText("correct horse");
  form.password_confirmation->setText("correct horse");
  log::Capture capture;
  form.Register();
  EXPECT_TRUE(shown(form.loading));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(shown(form.registerErrorServer));
  EXPECT_TRUE(shown(form.formRegister));
  EXPECT_FALSE(shown(form.formRegisterDone));
  EXPECT_FALSE(shown(form.loading));
  EXPECT_TRUE(capture.contains("Register failed, there is a problem on our side, we are sorry"));
  EXPECT_FALSE(cloud().HasApiToken());
  EXPECT_EQ(form.password->text, "correct horse") << "typed texts stay to be corrected";

  // The next attempt's wait shows none of what the last one was told.
  form.Register();
  EXPECT_TRUE(shown(form.loading));
  EXPECT_FALSE(shown(form.registerErrorServer));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(shown(form.registerErrorServer));
}

// A store answered with a snapshot that is incomplete, too large or not a snapshot at all leaves
// the progress on this machine as it was, in memory and on disk.
class BadSnapshot : public MisbehavingService, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadSnapshot, KeepsTheLocalProgress) {
  const BadReply& bad = GetParam();
  storeLogin("token-1");
  service.server.Post("/api/store/velnor", [&](const httplib::Request&, httplib::Response& res) {
    res.status = bad.status;
    res.set_content(bad.body, bad.type);
  });
  service.start();
  startWorld(service.url());
  ASSERT_TRUE(settle());  // the start-up store
  writeSave(321, 17);
  cloud().TryStore();
  EXPECT_TRUE(cloud().storing());
  ASSERT_TRUE(settle());
  EXPECT_EQ(progress().coins, 321);
  EXPECT_EQ(progress().maxScore, 17);
  EXPECT_EQ(saved().coins, 321);
  EXPECT_TRUE(cloud().HasApiToken()) << "only a 401 logs out";
  EXPECT_FALSE(shown(ui().LoadingUI));
}

std::string snapshotWith(const std::string& extra) {
  return R"({"maxScore":99.0,"coins":5,"ids":[],"activeSkinId":1,"boughtSkins":[{"id":1}],"nextNoDuplicates":0,)"
         R"("duplicatesInRow":0,"longetivityIndex":0,"muteMusic":false,"muteSfx":false,"graphicQuality":1,)"
         R"("games_since_reward_ad_1":0,"games_since_reward_ad_2":0,"games_since_reward_ad_3":0)" +
         extra + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Replies, BadSnapshot,
    ::testing::Values(BadReply{"Partial", 200, fetchMeReply(R"({"coins":5})"), kJson},
                      BadReply{"Oversized", 200,
                               fetchMeReply(snapshotWith(R"(,"pad":")" + std::string(70000, 'x') + "\"")),
                               kJson},
                      BadReply{"NotJson", 200, fetchMeReply("coins=5"), kJson},
                      BadReply{"WholeReplyNotJson", 200, "<html>maintenance</html>", "text/html"},
                      BadReply{"UnknownMessage", 200, R"({"message":"maybe later","content":""})", kJson},
                      BadReply{"Html500", 500, "<html>oops</html>", "text/html"},
                      BadReply{"Refused422", 422, R"({"message":"bad"})", kJson},
                      BadReply{"TenMegabytes", 200, std::string(10 * 1024 * 1024, 'x'), kJson}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MisbehavingService, AStoreReplyWithAnUnknownMessageHidesTheSyncIndicator) {
  storeLogin("token-1");
  service.server.Post("/api/store/velnor", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"message":"thanks","content":""})", kJson);
  });
  service.start();
  log::Capture capture;
  startWorld(service.url());
  EXPECT_TRUE(shown(ui().LoadingUI)) << "the start-up store shows the indicator";
  ASSERT_TRUE(settle());
  EXPECT_FALSE(shown(ui().LoadingUI));
  EXPECT_TRUE(capture.contains("unexpected store reply"));
}

TEST_F(MisbehavingService, AtMostOneStoreIsInFlightAndTheOneAskedMeanwhileCarriesTheNewProgress) {
  storeLogin("token-1");
  std::atomic<int> stores{0};
  std::mutex lock;
  std::vector<std::string> bodies;
  service.server.Post("/api/store/velnor", [&](const httplib::Request& req, httplib::Response& res) {
    ++stores;
    {
      std::lock_guard<std::mutex> guard(lock);
      bodies.push_back(contentOf(req.body));
    }
    service.hold(300ms);
    EXPECT_EQ(req.get_header_value("Authorization"), "Bearer token-1");
    res.set_content(R"({"message":"uploaded","content":""})", kJson);
  });
  service.start();
  startWorld(service.url());  // the start-up store is in flight
  progress().coins = 70;
  cloud().TryStore();
  progress().coins = 80;
  cloud().TryStore();
  ASSERT_TRUE(waitFor([&] { return stores == 2 && !cloud().storing(); }));
  step(5);
  EXPECT_EQ(stores, 2);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_NE(bodies[1].find(R"("coins":80)"), std::string::npos) << bodies[1];
}

TEST_F(MisbehavingService, AStoreReplyForATokenThatWasLoggedOutMeanwhileIsDropped) {
  storeLogin("token-1");
  service.server.Post("/api/store/velnor", [this](const httplib::Request&, httplib::Response& res) {
    service.hold(300ms);
    res.set_content(fetchMeReply(snapshotWith("")), kJson);
  });
  service.start();
  startWorld(service.url());
  writeSave(12, 3);
  cloud().TryLogout();
  log::Capture capture;
  ASSERT_TRUE(settle());
  EXPECT_EQ(progress().coins, 12) << "the snapshot of the logged-out account is not adopted";
  EXPECT_TRUE(capture.contains("a store reply for an earlier login was dropped"));
  EXPECT_FALSE(shown(ui().LoadingUI));
}

TEST_F(MisbehavingService, A401LogsOutAndTheAccountPanelSaysSo) {
  storeLogin("token-1");
  service.server.Post("/api/store/velnor", [](const httplib::Request&, httplib::Response& res) {
    res.status = 401;
    res.set_content(R"({"message":"Unauthenticated."})", kJson);
  });
  service.start();
  startWorld(service.url());
  ASSERT_TRUE(settle());  // the start-up store: 401
  game().invokePause();
  step();
  UserSessionHelper& panel = *UserSessionHelper::inst();
  EXPECT_FALSE(shown(panel.grpLoggedIn));

  // Logged in again, with the panel on screen, a game-over store refused with 401.
  ASSERT_TRUE(cloud().SetApiTokenAndEmail("token-2", "ann@example.com"));
  panel.UpdateUserStatusInPause();
  ASSERT_TRUE(shown(panel.grpLoggedIn));
  cloud().TryStore();
  ASSERT_TRUE(settle());
  EXPECT_FALSE(cloud().HasApiToken());
  EXPECT_FALSE(shown(panel.grpLoggedIn));
  EXPECT_TRUE(shown(panel.grpNotLoggedIn));
}

TEST_F(MisbehavingService, ALoginReplyAfterThePlayerLeftTheSceneStillLogsInWithoutTouchingTheOldForms) {
  acceptLoginAfter(400ms);
  startWorld(service.url());
  login();
  world().loadScene(sceneIndex(SceneIndexes::GAME));  // a new scene: the old forms are gone
  step();
  log::Capture capture;
  ASSERT_TRUE(waitFor([&] { return capture.contains("uploaded data"); }));
  EXPECT_TRUE(cloud().HasApiToken());
  EXPECT_EQ(cloud().UserEmail(), "ann@example.com");
  EXPECT_TRUE(capture.contains("Login Success!"));
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEPAUSE) << "the new scene's pause screen shows";
}

TEST_F(MisbehavingService, ALoginThatSucceedsAfterTheRunEndedDoesNotPauseTheGameOver) {
  acceptLoginAfter(200ms);
  startWorld(service.url());
  login();
  game().gameOver();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(cloud().HasApiToken());
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEOVER);
}

TEST_F(MisbehavingService, ALoginWhoseTokenCannotBeStoredIsAServerFailure) {
  acceptLoginAfter(0ms);
  startWorld(service.url());
  std::filesystem::create_directory(dataDir_ / "credentials.json");  // the private file cannot be written
  log::Capture capture;
  login();
  ASSERT_TRUE(settle());
  LoginHelper& form = *LoginHelper::inst();
  EXPECT_TRUE(shown(form.loginErrorServer));
  EXPECT_FALSE(cloud().HasApiToken());
  EXPECT_FALSE(capture.contains("Login Success!"));
  EXPECT_TRUE(capture.contains("the token could not be stored on this machine"));
  EXPECT_EQ(Preferences({}).getString("vn_email", "none"), "none") << "no half-stored login";
}

TEST_F(CloudSceneTest, ARefusedAddressTurnsTheCloudOffWithOneLineThatHoldsNoPassword) {
  for (const char* url :
       {"http://cloud.example.com", "https://ann:hunter22@cloud.example.com", "gopher://x"}) {
    log::Capture capture;
    startWorld(url);
    EXPECT_FALSE(cloud().cloudSavingActive()) << url;
    EXPECT_TRUE(cloud().baseUrl.empty()) << url;
    EXPECT_EQ(capture.count("Cloud: the service address is refused"), 1) << url;
    EXPECT_FALSE(capture.contains("hunter22"));
    cloud().TryLogin("ann@example.com", "pw");  // the forms still answer, with the server notice
    EXPECT_TRUE(capture.contains("Login failed: the cloud service is not set up"));
  }
}

TEST(CloudAddress, OnlyHttpsOrLoopbackHttpWithoutCredentialsIsAccepted) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://cloud.example.com", true},
      {"https://cloud.example.com:8443/game", true},
      {"http://127.0.0.1:8080", true},
      {"http://localhost:9000", true},
      {"http://[::1]:8080", true},
      {"http://cloud.example.com", false},
      {"http://127.0.0.2", false},
      {"http://localhost.example.com", false},
      {"ftp://cloud.example.com", false},
      {"file:///etc/passwd", false},
      {"https://ann:secret@cloud.example.com", false},
      {"https://ann@cloud.example.com", false},
      {"cloud.example.com", false},
      {"https://cloud.example.com/\r\nX: 1", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpClient::refusal(c.url).empty(), c.accepted) << c.url;
}

}  // namespace
}  // namespace rc::test
