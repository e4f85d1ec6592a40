// The account screens and the leaderboard as the player sees them, in a real window against the
// real rail-cloud: the pause screen logged out and logged in, both forms showing a refusal, the
// game-over card with its leaderboard button, the leaderboard of three players, the board and the
// card telling how the latest report was judged, and a run watched from the board. Each picture
// is taken once its screen shows what it is about, and kept in test_shots/.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "app/WindowApp.h"
#include "scenes/GameScene.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameUIController.h"
#include "platform/core/World.h"
#include "platform/net/HttpClient.h"
#include "platform/render/NullWindow.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "server/RankedRuns.h"
#include "server/RunRecords.h"
#include "server/TempFolder.h"
#include "services/RailCloudProcess.h"
#include "services/ads/LeaderboardScreen.h"
#include "services/cloud/CloudHandler.h"
#include "services/cloud/GameService.h"
#include "services/cloud/LoginHelper.h"
#include "services/cloud/RegisterHelper.h"
#include "services/cloud/UserSessionHelper.h"
#include "window/RgbPicture.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

class AccountScreens : public ::testing::Test {
 protected:
  test::RailCloudProcess service;
  fs::path dir_;
  test::TempFolder records_;  // the players who make the run records, new in every test

  void SetUp() override {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rail-charge-test-bus", 1);
    dir_ = fs::path(RC_BINARY_DIR) / "test_shots" / "account";
    fs::create_directories(dir_);
    fs::remove_all(dir_ / "data");
    DataFolder::setOverride(dir_ / "data");
    CloudHandler::setBaseUrlOverride(service.url());
  }

  void TearDown() override {
    CloudHandler::setBaseUrlOverride("");
    DataFolder::setOverride({});
    fs::remove_all(dir_ / "data");
  }

  /// Runs the game in a window, `act` once it is up, then frames (waiting for the network while
  /// `ready` is false) until the screenshot at 2 s of game time; returns the picture's file.
  fs::path shoot(const std::string& name, const std::function<void()>& act, const std::function<bool()>& ready) {
    const fs::path file = dir_ / (name + ".png");
    fs::remove(file);
    auto window = Window::create({.vsync = false});
    EXPECT_TRUE(window->hasGl());
    if (!window->hasGl()) return file;
    WindowApp app(*window, {.screenshotFile = file.string(), .screenshotAt = 2.0, .sound = false});
    for (int i = 0; i < 10; ++i) app.frame(World::kFixedStep);
    waitFor(app, [] {
      const auto* service = World::current() ? World::current()->system<GameService>() : nullptr;
      return service && service->isInitialised();
    });
    act();
    waitFor(app, ready);
    while (app.frame(World::kFixedStep)) {
    }
    EXPECT_EQ(app.finish(), 0);
    return file;
  }

  /// Frames of no game time until `done` holds: the service's replies arrive in them, and however
  /// long a loaded machine takes to answer, the picture's 2 s of game time are all still to come.
  /// The limit is a last resort: on a machine at a load of 135 the leaderboard's three accounts
  /// took some six minutes.
  static void waitFor(WindowApp& app, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(900);
    while (!done() && std::chrono::steady_clock::now() < until) {
      ASSERT_TRUE(app.frame(0));
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ASSERT_TRUE(done());
  }

  static std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static void expectPicture(const fs::path& file) {
    const RgbPicture picture = loadRgb(file);
    ASSERT_FALSE(picture.empty()) << file;
    EXPECT_EQ(picture.width, 540);
    EXPECT_EQ(picture.height, 960);
  }

  /// One step toward watching a verified run of `email` from the board, made through the game
  /// itself: registered, a ticket taken, a real three-level run of its seed reported, the board
  /// read until the service has ranked it, then its ▶ pressed. True once the watched run plays.
  bool towardAWatchedRun(int& stage, const std::string& email) {
    if (World::current()->system<HttpClient>()->pending() > 0) return false;
    auto& games = *World::current()->system<GameService>();
    LeaderboardScreen* board = LeaderboardScreen::inst();
    switch (stage) {
      case 0:
        cloud().TryRegister(email, "correct horse battery", "correct horse battery");
        ++stage;
        return false;
      case 1: {
        const std::optional<GameService::Ticket> ticket = games.takeTicket();
        if (!ticket) return false;
        const std::string record = test::playedRecord(records_.path(), ticket->seed, 3);
        games.setRunReport([run = ticket->run, record] { return GameService::RunReport{run, record}; });
        games.ReportScore(3, "leaderboard");
        ++stage;
        return false;
      }
      case 2:
        // The board is read again until the verifier has ranked the run.
        if (!board) return false;
        if (!board->watches[0]->activeSelf()) {
          board->Show();
          return false;
        }
        board->watchRow(0);
        ++stage;
        return false;
      default:
        return gameSceneValues().watched.run != 0 && GameController::inst() != nullptr;
    }
  }

  static GameController& game() { return *GameController::inst(); }
  static CloudHandler& cloud() { return *CloudHandler::inst(); }
  static bool shownText(const Handle<Text>& t) { return t.get() && t->gameObject().activeSelf(); }
};

TEST_F(AccountScreens, ThePauseScreenLoggedOut) {
  expectPicture(shoot("account-logged-out", [] { game().invokePause(); },
                      [] { return UserSessionHelper::inst() != nullptr; }));
}

TEST_F(AccountScreens, ThePauseScreenLoggedIn) {
  expectPicture(shoot(
      "account-logged-in",
      [] { cloud().TryRegister("ann.novak@example.com", "correct horse battery", "correct horse battery"); },
      [] {
        if (!cloud().HasApiToken()) return false;
        if (!UserSessionHelper::inst()) game().invokePause();
        return UserSessionHelper::inst() != nullptr;
      }));
}

TEST_F(AccountScreens, TheRegistrationFormWithARefusal) {
  expectPicture(shoot(
      "register-refused",
      [] {
        game().invokePause();
        GameUIController::inst()->cloudRegister();
      },
      [] {
        RegisterHelper* form = RegisterHelper::inst();
        if (!form) return false;
        if (form->email->text.empty()) {
          form->email->setText("ann.novak@example");
          form->password->setText("short");
          form->password_confirmation->setText("shorter");
          form->password->focus();
          form->Register();
        }
        return shownText(form->registerErrorUser);
      }));
}

TEST_F(AccountScreens, TheLoginFormWithARefusal) {
  expectPicture(shoot(
      "login-refused",
      [] {
        game().invokePause();
        GameUIController::inst()->cloudLogin();
      },
      [] {
        LoginHelper* form = LoginHelper::inst();
        if (!form) return false;
        if (form->email->text.empty()) {
          form->email->setText("ann.novak@example.com");
          form->password->setText("not my password");
          form->Login();
        }
        return shownText(form->loginErrorUser);
      }));
}

// What the form shows while a login is on its way (up to 15 s on a busy service): the fields and
// the working notice over them.
TEST_F(AccountScreens, TheLoginFormWhileItWorks) {
  expectPicture(shoot(
      "login-working",
      [] {
        game().invokePause();
        GameUIController::inst()->cloudLogin();
      },
      [] {
        LoginHelper* form = LoginHelper::inst();
        if (!form) return false;
        form->email->setText("ann.novak@example.com");
        form->password->setText("correct horse battery");
        form->StartLoading();
        return form->loading->activeSelf();
      }));
}

// The game-over card keeps its leaderboard button clear of the continue strip.
TEST_F(AccountScreens, TheGameOverCardWithItsLeaderboardButton) {
  expectPicture(shoot("game-over", [] { GameEvents::inst()->GameOver.invoke(); }, [] {
    GameObject* canvas = findObject("Canvas");
    Transform* over = canvas ? canvas->transform().find("GameIsOverUI") : nullptr;
    Transform* button = over ? over->find("leaderboardButton") : nullptr;
    return button && button->gameObject().activeInHierarchy();
  }));
}

TEST_F(AccountScreens, TheLeaderboard) {
  // Three players, one after the other on this machine; the last one stays logged in.
  struct Player {
    const char* email;
    int level;
  };
  const Player players[] = {{"bob.builder@example.com", 31}, {"cyril@example.com", 9}, {"ann.novak@example.com", 17}};
  int next = 0;
  bool reported = false;
  // The board holds verified runs only: each player's level is ranked as the service ranks a run.
  const std::unique_ptr<rc::cloud::SqlDatabase> database = rc::cloud::openDatabase(service.database().string(), 1);
  // One step at a time, each once the calls of the one before have been answered.
  expectPicture(shoot("leaderboard", [] {}, [&] {
    if (World::current()->system<HttpClient>()->pending() > 0) return false;
    LeaderboardScreen* board = LeaderboardScreen::inst();
    if (next == 3) {
      game().goToLeaderboards();
      ++next;
    } else if (next < 3 && !cloud().HasApiToken()) {
      cloud().TryRegister(players[next].email, "correct horse battery", "correct horse battery");
    } else if (next < 3 && !reported) {
      test::rankAsVerified(*database, players[next].email, players[next].level);
      reported = true;
    } else if (next < 3) {
      if (++next < 3) cloud().TryLogout();
      reported = false;
    }
    return board && next == 4 && !board->ranks[2]->text.empty();
  }));
}

// A run watched from the board, two seconds in: the run's own HUD under the banner that names
// whose run it is, LEAVE where the menu bar stood.
TEST_F(AccountScreens, ARunWatchedFromTheBoard) {
  test::RailCloudProcess verifying({"--verifier", RC_GAME});
  CloudHandler::setBaseUrlOverride(verifying.url());
  int stage = 0;
  std::string watchedName;
  expectPicture(shoot("watching", [] {}, [&] {
    if (!towardAWatchedRun(stage, "ann.novak@example.com")) return false;
    watchedName = gameSceneValues().watched.name;
    return true;
  }));
  EXPECT_EQ(watchedName, "an***") << "the banner names the board's entry";
}

// The watched run plays to the level it is ranked with, on its own: the player's touches do not
// reach it, it reports nothing and the player's save is left as it was; LEAVE, pressed through
// the shield, brings back the player's own game and folder.
TEST_F(AccountScreens, AWatchedRunPlaysToItsLevelAndLeavesThePlayersGameAsItWas) {
  test::RailCloudProcess verifying({"--verifier", RC_GAME});
  CloudHandler::setBaseUrlOverride(verifying.url());
  NullWindow window(WindowDef{.width = 540, .height = 960, .headless = true});
  WindowApp app(window, {.sound = false});
  const fs::path playerFolder = DataFolder::path();
  for (int i = 0; i < 10; ++i) app.frame(World::kFixedStep);
  int stage = 0;
  waitFor(app, [&] { return towardAWatchedRun(stage, "ann.novak@example.com"); });
  const std::string saveBefore = readFile(playerFolder / "save.hi");
  EXPECT_NE(DataFolder::path(), playerFolder) << "the watched run plays in a folder of its own";

  // The player taps all over the run meanwhile: the shield keeps every tap out of it.
  const auto over = [] { return GameController::inst() && GameController::inst()->GameStatus() == StatusMW::GAMEOVER; };
  for (int frame = 0; frame < 20000 && !over(); ++frame) {
    if (frame % 7 == 0) window.push({.type = frame % 14 == 0 ? WindowEventType::PointerDown : WindowEventType::PointerUp,
                                     .position = {270, 480}, .button = 1});
    ASSERT_TRUE(app.frame(World::kFixedStep));
  }
  ASSERT_TRUE(over());
  EXPECT_EQ(game().Level(), 3) << "the run plays to the level it is ranked with";
  EXPECT_EQ(World::current()->system<GameService>()->reportsSent(), 0);
  for (int i = 0; i < 60; ++i) app.frame(World::kFixedStep);

  // LEAVE stands where the menu bar stood, at the bottom of the window (the last tap let go first).
  window.push({.type = WindowEventType::PointerUp, .position = {270, 480}, .button = 1});
  app.frame(World::kFixedStep);
  window.push({.type = WindowEventType::PointerDown, .position = {270, 912}, .button = 1});
  app.frame(World::kFixedStep);
  window.push({.type = WindowEventType::PointerUp, .position = {270, 912}, .button = 1});
  for (int i = 0; i < 5; ++i) app.frame(World::kFixedStep);
  ASSERT_EQ(gameSceneValues().watched.run, 0) << "LEAVE did not take the press";
  EXPECT_EQ(DataFolder::path(), playerFolder);
  const auto inMenu = [] { return GameController::inst() && GameController::inst()->GameStatus() == StatusMW::GAMEMENU; };
  for (int i = 0; i < 600 && !inMenu(); ++i) app.frame(World::kFixedStep);
  ASSERT_TRUE(inMenu()) << "the player's game did not come back";
  EXPECT_EQ(readFile(playerFolder / "save.hi"), saveBefore) << "watching changed the player's save";
  EXPECT_TRUE(cloud().HasApiToken()) << "the player is still logged in";
  EXPECT_EQ(app.finish(), 0);
}

// A run that starts on a ticket of the service plays on the steady clock, one physics step a
// frame whatever the wall clock says, as the verifier's replay of it does; the run before it,
// which started before the ticket came, ran on the wall clock.
TEST_F(AccountScreens, ARunOnATicketPlaysOnTheSteadyClock) {
  NullWindow window(WindowDef{.width = 540, .height = 960, .headless = true});
  WindowApp app(window, {.sound = false});
  double now = 100;
  // The physics steps one frame runs when it starts `gap` seconds of wall time after the last.
  const auto stepsOfAFrame = [&](double gap) {
    const long before = World::current()->fixedStepCount();
    now += gap;
    EXPECT_TRUE(app.frame(app.frameSeconds(now)));
    return World::current()->fixedStepCount() - before;
  };
  for (int i = 0; i < 10; ++i) stepsOfAFrame(0.02);
  cloud().TryRegister("ann.novak@example.com", "correct horse battery", "correct horse battery");
  // Logged in, the game asks for a ticket; this run started without one.
  waitFor(app, [] {
    return CloudHandler::inst()->HasApiToken() && World::current()->system<HttpClient>()->pending() == 0;
  });
  EXPECT_GT(stepsOfAFrame(0.1), 1) << "a run without a ticket keeps to the wall clock";
  EXPECT_FALSE(app.steadyClock());

  const GameController* before = GameController::inst();
  game().restartGame();
  for (int i = 0; i < 500 && GameController::inst() == before; ++i) stepsOfAFrame(0.02);
  ASSERT_NE(GameController::inst(), before) << "the next run never started";
  for (int frame = 0; frame < 20; ++frame) EXPECT_EQ(stepsOfAFrame(0.1), 1) << "frame " << frame;
  EXPECT_TRUE(app.steadyClock());
}

// The board while the player's latest report waits for its replay (this service has no verifier,
// so the run stays "checking…" for the picture), over the verified runs of two other players.
TEST_F(AccountScreens, TheLeaderboardWithTheLatestRunBeingChecked) {
  const std::unique_ptr<rc::cloud::SqlDatabase> database = rc::cloud::openDatabase(service.database().string(), 1);
  int next = 0;
  expectPicture(shoot("leaderboard-checking", [] {}, [&] {
    if (World::current()->system<HttpClient>()->pending() > 0) return false;
    auto& games = *World::current()->system<GameService>();
    LeaderboardScreen* board = LeaderboardScreen::inst();
    if (next == 0) {
      cloud().TryRegister("ann.novak@example.com", "correct horse battery", "correct horse battery");
      ++next;
    } else if (next == 1) {
      test::rankAsVerified(*database, "ann.novak@example.com", 9);
      // Another player stands above, so the board shows where the run being checked would go.
      cloud().TryLogout();
      cloud().TryRegister("bob.builder@example.com", "correct horse battery", "correct horse battery");
      ++next;
    } else if (next == 2) {
      test::rankAsVerified(*database, "bob.builder@example.com", 31);
      cloud().TryLogout();
      cloud().TryLogin("ann.novak@example.com", "correct horse battery");
      ++next;
    } else if (next == 3) {
      const std::optional<GameService::Ticket> ticket = games.takeTicket();
      if (!ticket) return false;
      games.setRunReport([run = ticket->run] { return GameService::RunReport{run, "record format=1 simulation=1\n"}; });
      games.ReportScore(14, "leaderboard");
      ++next;
    } else if (next == 4) {
      game().goToLeaderboards();
      ++next;
    }
    return board && next == 5 && !board->ranks[1]->text.empty() &&
           board->latest->text.find("checking") != std::string::npos;
  }));
}

// The game-over card of a run whose record the service's verifier cannot replay, as a game of an
// older version would see it: the card says to update the game.
TEST_F(AccountScreens, TheGameOverCardOfARunRecordedByAnotherVersion) {
  test::RailCloudProcess verifying({"--verifier", RC_GAME});
  CloudHandler::setBaseUrlOverride(verifying.url());
  bool reported = false;
  expectPicture(shoot("game-over-update", [] {}, [&] {
    if (World::current()->system<HttpClient>()->pending() > 0) return false;
    auto& games = *World::current()->system<GameService>();
    if (!cloud().HasApiToken()) {
      cloud().TryRegister("ann.novak@example.com", "correct horse battery", "correct horse battery");
      return false;
    }
    if (!reported) {
      const std::optional<GameService::Ticket> ticket = games.takeTicket();
      if (!ticket) return false;
      games.setRunReport([run = ticket->run] {
        return GameService::RunReport{run, "record format=1 simulation=999\nrun seed=1 coins=0 best=0 offers=0,0,0 ad=0\n"};
      });
      GameEvents::inst()->GameOver.invoke();
      reported = true;
    }
    // The game asks for the verdict on game time: the wait for the verifier lets it run.
    World::current()->advance(World::kFixedStep);
    const auto& mine = games.latestReport();
    return mine && mine->needsUpdate();
  }));
}

}  // namespace
}  // namespace rc
