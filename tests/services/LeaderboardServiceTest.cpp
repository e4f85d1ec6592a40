// The leaderboard's game service against a service of the test: when it counts as initialised,
// what a game over reports, the board when it cannot be loaded, and the parts that hide or report
// the service's state.

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "CloudSceneFixture.h"
#include "FakeService.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/ads/LeaderboardScreen.h"
#include "services/ads/debugServices.h"
#include "services/cloud/GameService.h"

namespace rc::test {
namespace {

class LeaderboardService : public CloudSceneTest {
 protected:
  FakeService service;
  std::atomic<int> healthStatus{200};
  std::mutex lock;
  std::vector<std::string> reports;  // "<Authorization> <body>"
  std::vector<std::string> tickets;  // the Authorization of each ordinary ticket asked for
  std::vector<std::string> dailyTickets;  // and of each daily one

  void SetUp() override {
    CloudSceneTest::SetUp();
    service.server.Get("/api/health", [this](const httplib::Request&, httplib::Response& res) {
      res.status = healthStatus;
      res.set_content(R"({"status":"ok"})", kJson);
    });
    service.server.Post("/api/leaderboards/leaderboard", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(lock);
      reports.push_back(req.get_header_value("Authorization") + " " + req.body);
      res.status = 202;
      res.set_content(R"({"message":"checking"})", kJson);
    });
    service.server.Post("/api/runs", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> guard(lock);
      if (req.body == R"({"daily":true})") {
        dailyTickets.push_back(req.get_header_value("Authorization"));
        res.set_content(R"({"run":)" + std::to_string(1000 + dailyTickets.size()) +
                            R"(,"seed":777,"expires":1,"day":"2027-01-04"})",
                        kJson);
        return;
      }
      tickets.push_back(req.get_header_value("Authorization"));
      res.set_content(R"({"run":)" + std::to_string(tickets.size()) + R"(,"seed":4242,"expires":1})", kJson);
    });
    service.server.Get("/api/leaderboards/leaderboard", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("<html>down</html>", "text/html");
    });
    service.server.Post("/api/store/velnor", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"message":"uploaded","content":""})", kJson);
    });
  }

  GameService& games() { return *world().system<GameService>(); }

  /// The pause screen's leaderboard buttons still in the scene.
  int leaderboardButtons() {
    int buttons = 0;
    for (const auto& child : ui().GameIsPauseUI->children()) {
      buttons += child->name() == "leaderboardButton" && !child->isDestroyed();
    }
    return buttons;
  }
};

TEST_F(LeaderboardService, AGameOverReportsTheLevelWithItsTicketedRunOnlyWhenLoggedIn) {
  service.start();
  startWorld(service.url());
  const auto report = [] { return GameService::RunReport{1, "record format=1 simulation=1\n"}; };
  games().setRunReport(report);
  game().gameOver();  // logged out: nothing is reported, no ticket asked for
  ASSERT_TRUE(settle());
  ASSERT_TRUE(cloud().SetApiTokenAndEmail("token-7", "ann@example.com"));
  startWorld(service.url());
  ASSERT_TRUE(waitFor([&] { return games().isInitialised(); }, 60));
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard<std::mutex> guard(lock);
    return !tickets.empty();
  }, 60));
  ASSERT_TRUE(settle());
  // The ticket kept ready goes to the next run; another is asked for at once.
  const std::optional<GameService::Ticket> ticket = games().takeTicket();
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->run, 1);
  EXPECT_EQ(ticket->seed, 4242u);
  game().gameOver();  // a run without its ticket's report: nothing is sent
  ASSERT_TRUE(settle());
  games().setRunReport(report);
  game().setLevel(23);
  game().gameOver();
  ASSERT_TRUE(settle());
  std::lock_guard<std::mutex> guard(lock);
  EXPECT_EQ(reports, (std::vector<std::string>{
                         R"(Bearer token-7 {"score":23,"run":1,"record":"record format=1 simulation=1\n"})"}));
  EXPECT_EQ(tickets, (std::vector<std::string>{"Bearer token-7", "Bearer token-7"}));
}

// DAILY follows the service without ever waiting for it: greyed with a short reason while the
// service is down or the player logged out, pressable once the daily ticket is ready; a press
// starts the next run on the daily ticket, marked on the HUD, and the run after it is ordinary.
TEST_F(LeaderboardService, DailyIsGreyedWithItsReasonUntilItsTicketIsReadyAndAPressPlaysTheDailyTrack) {
  healthStatus = 503;
  service.start();
  startWorld(service.url());
  ASSERT_TRUE(settle());
  const auto shown = [this](const char* name) {
    return ui().GameIsMenuUI->transform().find(name)->gameObject().getComponent<Text>();
  };
  const Button& daily = *ui().GameIsMenuUI->transform().find("dailyButton")->gameObject().getComponent<Button>();
  step();
  EXPECT_FALSE(daily.interactable);
  EXPECT_EQ(shown("dailyReason")->text, "offline");

  healthStatus = 200;
  startWorld(service.url());
  ASSERT_TRUE(waitFor([&] { return games().isInitialised(); }));
  step();
  EXPECT_FALSE(ui().GameIsMenuUI->transform().find("dailyButton")->gameObject().getComponent<Button>()->interactable);
  EXPECT_EQ(shown("dailyReason")->text, "log in to play");

  ASSERT_TRUE(cloud().SetApiTokenAndEmail("token-7", "ann@example.com"));
  ASSERT_TRUE(waitFor([&] { return games().daily().ready; }));
  step();
  EXPECT_TRUE(ui().GameIsMenuUI->transform().find("dailyButton")->gameObject().getComponent<Button>()->interactable);
  EXPECT_EQ(shown("dailyReason")->text, "today's track");
  EXPECT_EQ(games().daily().day, "2027-01-04");

  ASSERT_TRUE(games().playDaily());
  const std::optional<GameService::Ticket> dailyTicket = games().takeTicket();
  ASSERT_TRUE(dailyTicket);
  EXPECT_EQ(dailyTicket->seed, 777u);
  EXPECT_EQ(dailyTicket->day, "2027-01-04");
  EXPECT_TRUE(games().playingDaily());
  step();
  EXPECT_TRUE(ui().GameIsRunningUI->transform().find("dailyMark")->gameObject().activeSelf());
  ASSERT_TRUE(waitFor([&] { return games().takeTicket().has_value(); }));
  EXPECT_FALSE(games().playingDaily()) << "the run after the daily one is an ordinary run";
}

TEST_F(LeaderboardService, TheFirstPressWhileTheServicesAreDownOnlyStartsThemAndALaterOneOpensTheBoard) {
  healthStatus = 503;
  service.start();
  startWorld(service.url());
  ASSERT_TRUE(settle());
  EXPECT_FALSE(games().isInitialised());
  game().invokePause();
  step(2);
  int buttons = 0;
  for (const auto& child : ui().GameIsPauseUI->children()) buttons += child->name() == "leaderboardButton";
  EXPECT_EQ(buttons, 0) << "the button goes for the whole scene when the services were not up before it showed";

  healthStatus = 200;
  game().goToLeaderboards();
  ASSERT_TRUE(settle());
  LeaderboardScreen& board = *LeaderboardScreen::inst();
  EXPECT_TRUE(games().isInitialised());
  EXPECT_FALSE(board.panel->activeSelf()) << "the press that started the services shows nothing";

  progress().maxScore = 17;
  game().goToLeaderboards();
  EXPECT_TRUE(board.panel->activeSelf());
  EXPECT_EQ(board.status->text, "Loading the leaderboard...");
  ASSERT_TRUE(settle());
  EXPECT_EQ(board.status->text, "The leaderboard could not be loaded. Are you online?");
  EXPECT_EQ(board.own->text, "YOUR BEST: 17");
  EXPECT_TRUE(board.ranks[0]->text.empty());
  board.Close();
  EXPECT_FALSE(board.panel->activeSelf());
}

// The button goes for the whole scene when the services were down; they are asked again by
// themselves, and the scene after they answer shows it.
TEST_F(LeaderboardService, ServicesThatComeBackAreFoundWithoutAPressAndTheNextSceneShowsTheButton) {
  healthStatus = 503;
  service.start();
  startWorld(service.url());
  ASSERT_TRUE(settle());
  ASSERT_FALSE(games().isInitialised());
  game().invokePause();
  step(2);
  EXPECT_EQ(leaderboardButtons(), 0);

  healthStatus = 200;
  step(static_cast<int>(GameService::kFirstRetrySeconds / World::kFixedStep) + 1);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(games().isInitialised());
  EXPECT_EQ(leaderboardButtons(), 0) << "still gone in this scene";

  game().restartGame();
  step(50);  // the 0.33 s before the scene change, the load, the new scene's first frames
  game().invokePause();
  step(2);
  EXPECT_EQ(leaderboardButtons(), 1);
}

TEST_F(LeaderboardService, TheServicesStatusTextFollowsTheHealthCheck) {
  healthStatus = 503;
  service.start();
  startWorld(service.url());
  GameObject& status = world().createObject("status");
  Text& text = status.addComponent<Text>();
  status.addComponent<debugServices>();
  ASSERT_TRUE(settle());
  step();
  EXPECT_EQ(text.text, "rail-cloud NENI OK");
  healthStatus = 200;
  games().initialise();
  ASSERT_TRUE(settle());
  step();
  EXPECT_EQ(text.text, "rail-cloud OK");
}

// Checks of a service that stays down: 5 s after the first, then twice as long each time, up to
// 5 minutes; once it answers there are no more.
TEST(GameServiceRetry, WaitsTwiceAsLongAfterEachFailedCheckUpToFiveMinutesAndStopsOnceUp) {
  FakeService service;
  std::atomic<int> status{503};
  service.server.Get("/api/health", [&](const httplib::Request&, httplib::Response& res) { res.status = status; });
  service.start();
  World world;
  auto owned = std::make_unique<HttpClient>();
  HttpClient& http = *owned;
  world.addSystem(std::move(owned));
  auto games = std::make_unique<GameService>(http);
  GameService& board = *games;
  world.addSystem(std::move(games));
  board.configure(service.url(), {});
  log::Capture capture;
  board.initialise();

  // Each frame's calls are answered before the next frame, so the game times are exact.
  std::vector<double> sent{0};
  const auto answer = [&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (http.pending() > 0 && std::chrono::steady_clock::now() < until) {
      http.deliver();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(http.pending(), 0u);
  };
  answer();
  const auto runUntil = [&](double seconds) {
    while (world.time() < seconds) {
      world.advance(World::kFixedStep);
      if (http.pending() > 0) sent.push_back(world.time());
      answer();
    }
  };
  runUntil(700);
  const std::vector<double> expected{0, 5, 15, 35, 75, 155, 315, 615};
  ASSERT_EQ(sent.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(sent[i], expected[i], 0.2) << "check " << i;  // a frame late at most, each
  EXPECT_EQ(capture.warnings(), 1) << "the checks after the first failure go to the log only";

  status = 200;
  runUntil(2000);
  EXPECT_TRUE(board.isInitialised());
  EXPECT_EQ(sent.size(), expected.size() + 1) << "one more check at 915 s, then none";
}

TEST(LeaderboardReply, IsReadWhenItHasItsEntriesAndDropsEachEntryOutOfRangeWithAWarning) {
  const auto board = GameService::parseBoard(
      R"({"entries":[{"rank":1,"name":"bo***","score":31},{"rank":2,"name":"an***","score":17.0}],)"
      R"("me":{"rank":2,"name":"an***","score":17}})");
  ASSERT_TRUE(board);
  ASSERT_EQ(board->top.size(), 2u);
  EXPECT_EQ(board->top[0].name, "bo***");
  EXPECT_EQ(board->top[1].score, 17);
  ASSERT_TRUE(board->own);
  EXPECT_EQ(board->own->rank, 2);
  EXPECT_EQ(board->top[0].run, 0) << "an entry without its run cannot be watched";
  EXPECT_FALSE(GameService::parseBoard(R"({"entries":[],"me":null})")->own);
  // Each entry's run, when it is a positive id.
  const auto runs = GameService::parseBoard(
      R"({"entries":[{"rank":1,"name":"a","score":3,"run":12},{"rank":2,"name":"b","score":2,"run":-4},)"
      R"({"rank":3,"name":"c","score":1,"run":"7"}],"me":null})");
  ASSERT_TRUE(runs);
  ASSERT_EQ(runs->top.size(), 3u);
  EXPECT_EQ(runs->top[0].run, 12);
  EXPECT_EQ(runs->top[1].run, 0);
  EXPECT_EQ(runs->top[2].run, 0);
  for (const char* bad : {"", "[]", R"({"entries":{}})", R"({"me":null})"}) {
    EXPECT_FALSE(GameService::parseBoard(bad)) << bad;
  }

  const char* dropped[] = {
      R"({"rank":1,"name":"a","score":1e300})",       R"({"rank":1,"name":"a","score":2147483648})",
      R"({"rank":1,"name":"a","score":-1})",          R"({"rank":1,"name":"a","score":1.5})",
      R"({"rank":0,"name":"a","score":1})",           R"({"rank":4294967297,"name":"a","score":1})",
      R"({"rank":"1","name":"a","score":1})",         R"({"rank":1,"score":1})",
      R"({"rank":1,"name":"a","score":18446744073709551615})", R"(7)",
  };
  for (const char* entry : dropped) {
    SCOPED_TRACE(entry);
    log::Capture log;
    const auto read = GameService::parseBoard(std::string(R"({"entries":[{"rank":1,"name":"ok","score":2147483647},)") +
                                              entry + R"(],"me":)" + entry + "}");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->top.size(), 1u);
    EXPECT_EQ(read->top[0].score, 2147483647);
    EXPECT_FALSE(read->own);
    EXPECT_EQ(log.warnings(), 2) << "one line for the entry, one for the player's own";
  }
}

TEST(RunReply, IsReadWithItsVerdictAndRecordAndRefusedWithoutARunIdOrState) {
  const auto verified = GameService::parseRun(
      R"({"run":12,"state":"verified","reported_level":7,"level":7,"record":"record format=1 simulation=1\n","day":"2027-01-04"})");
  ASSERT_TRUE(verified);
  EXPECT_TRUE(verified->verified());
  EXPECT_FALSE(verified->pending());
  EXPECT_EQ(verified->level, 7);
  EXPECT_EQ(verified->reportedLevel, 7);
  EXPECT_EQ(verified->record, "record format=1 simulation=1\n");
  EXPECT_EQ(verified->day, "2027-01-04");

  const auto refused = GameService::parseRun(
      R"({"run":3,"state":"refused","reported_level":2,"reason":"recorded by simulation version 2, this verifier plays 1: update the game","record":""})");
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->needsUpdate());
  EXPECT_FALSE(refused->level);

  const auto ticket = GameService::parseRun(R"({"run":4,"state":"ticket","reported_level":null,"record":""})");
  ASSERT_TRUE(ticket);
  EXPECT_TRUE(ticket->pending());
  EXPECT_FALSE(ticket->reportedLevel);
  // A level out of the score's range is no level at all.
  EXPECT_FALSE(GameService::parseRun(R"({"run":5,"state":"verified","level":-3,"record":""})")->level);

  for (const char* bad : {"", "[]", "{}", R"({"run":0,"state":"queued"})", R"({"run":"5","state":"queued"})",
                          R"({"run":5})", R"({"run":5,"state":7})", R"({"run":5,"state":"queued","record":42})"}) {
    EXPECT_FALSE(GameService::parseRun(bad)) << bad;
  }
}

}  // namespace
}  // namespace rc::test
