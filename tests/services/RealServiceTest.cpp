// The game against the real rail-cloud executable of this build, on a free loopback port (with
// the game's own executable as its verifier): the account's whole life from the pause screen,
// progress that moves between machines, a token the service forgot, the refusals it shows per
// field, the leaderboard, and the verdict of the player's latest report on the board and on the
// game-over card.

#include <sqlite3.h>

#include "CloudSceneFixture.h"
#include "RailCloudProcess.h"
#include "server/RankedRuns.h"
#include "server/RunRecords.h"
#include "server/TempFolder.h"
#include "platform/log/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/ads/LeaderboardScreen.h"
#include "services/cloud/GameService.h"

namespace rc::test {
namespace {

// Runs the game world against a live service process. A test starts a world with a chosen
// progress, registers or logs in through the form objects or by clicks and typing, and calls
// settle() before it looks at what the service's answers changed in panels, progress and log. The
// service belongs to the fixture, so an account made on one data folder can be used from the next.
// Changing machines means dropping the world, pointing the data folder elsewhere and starting a
// world again on the same url.
constexpr const char* kPassword = "correct horse battery";

class RealService : public CloudSceneTest {
 protected:
  RailCloudProcess service{{"--verifier", RC_GAME}};
  TempFolder records;

  /// A player of this data folder with this progress, before the game starts.
  void startWith(int coins, float best) {
    startWorld(service.url());
    // The start-up requests finish before the progress is set, so none of them runs against
    // half-written values.
    ASSERT_TRUE(settle());
    progress().coins = coins;
    progress().maxScore = best;
    // The values must be on disk too, because a later startWorld() on this folder reads them from
    // there.
    SaveSystem::SaveProgress(progress());
  }

  // Fills the fields and calls Register() directly, without clicks or keys. The ASSERT inside is
  // why the helper returns void.
  void registerAs(const std::string& email) {
    openRegister();
    RegisterHelper& form = *RegisterHelper::inst();
    form.email->setText(email);
    form.password->setText(kPassword);
    form.password_confirmation->setText(kPassword);
    form.Register();
    ASSERT_TRUE(settle());
  }

  void loginAs(const std::string& email) {
    openLogin();
    LoginHelper& form = *LoginHelper::inst();
    form.email->setText(email);
    form.password->setText(kPassword);
    form.Login();
    // Waits for the login and also for the fetch or store that follows it, so callers can check
    // the progress straight away.
    ASSERT_TRUE(settle());
  }

  /// A click at a point of the 1080×1920 canvas: down in one frame, up in the next.
  void click(Vec2 at) {
    Input::pointerDown(at);
    step();
    Input::pointerUp(at);
    step();
  }

  /// The sessions the service holds.
  int tokensStored() {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open(service.database().c_str(), &db) == SQLITE_OK) {
      sqlite3_exec(
          db, "SELECT COUNT(*) FROM tokens",
          [](void* out, int, char** values, char**) {
            *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
          },
          &count, nullptr);
    }
    sqlite3_close(db);
    return count;
  }

  GameService& games() { return *world().system<GameService>(); }

  /// The ticket the game keeps ready once online and logged in.
  GameService::Ticket readyTicket() {
    std::optional<GameService::Ticket> ticket;
    EXPECT_TRUE(waitFor([&] { return (ticket = games().takeTicket()).has_value(); })) << "no ticket came";
    return ticket.value_or(GameService::Ticket{});
  }

  /// The run that the next report carries: `ticket`'s run with `record`.
  void reportCarries(const GameService::Ticket& ticket, const std::string& record) {
    games().setRunReport([run = ticket.run, record] { return GameService::RunReport{run, record}; });
  }

  /// Steps until the player's latest report has its verdict.
  bool verdictIn() {
    return waitFor([this] { return games().latestReport() && !games().latestReport()->pending(); });
  }

  /// Another machine: a new, empty data folder.
  void useFolder(const std::string& name) { switchTo(makeDataDir(name)); }
  /// Back to a machine used before.
  void switchTo(const std::filesystem::path& dir) {
    // The old world goes first, while the override still names its own folder, so nothing it does
    // on the way out can touch the next machine's data. No world exists after this until the
    // caller starts one.
    world_.reset();
    dataDir_ = dir;
    DataFolder::setOverride(dataDir_);
  }
};

TEST_F(RealService, ARegisteredPlayerIsLoggedInAndStaysLoggedInAfterARestart) {
  startWith(40, 5);
  log::Capture capture;
  registerAs("ann@example.com");
  RegisterHelper& form = *RegisterHelper::inst();
  EXPECT_TRUE(shown(form.formRegisterDone));
  EXPECT_FALSE(shown(form.formRegister));
  EXPECT_TRUE(form.password->text.empty());
  EXPECT_TRUE(form.password_confirmation->text.empty());
  EXPECT_EQ(form.email->text, "ann@example.com");
  EXPECT_TRUE(cloud().HasApiToken());
  EXPECT_EQ(cloud().UserEmail(), "ann@example.com");
  EXPECT_TRUE(capture.contains("Registration Success!"));
  EXPECT_FALSE(capture.contains("uploaded data")) << "a registration carries the progress; no store follows";
  UserSessionHelper& panel = *UserSessionHelper::inst();
  EXPECT_TRUE(shown(panel.grpLoggedIn));
  EXPECT_EQ(panel.txtEmail->text, "ann@example.com");

  // The form and panel references belong to the world that ends here, so nothing below may use
  // them.
  startWorld(service.url());  // the game closed and started again
  EXPECT_TRUE(cloud().HasApiToken());
  EXPECT_EQ(cloud().UserEmail(), "ann@example.com");
  ASSERT_TRUE(settle());
  // The capture has run since before the registration and held no such line at the check above, so
  // this one must come from the restart.
  EXPECT_TRUE(capture.contains("uploaded data")) << "the start-up store of a logged-in player";
}

// Follows one account over three folders: the first registers with 500 coins, "b" logs in with 3
// and takes over 500, "c" logs in with 900 and uploads them. Starting "b" again must then bring it
// from 500 to 900.
TEST_F(RealService, ProgressMovesToTheMachineThatIsBehindAndUpFromTheOneThatIsAhead) {
  startWith(500, 30);
  registerAs("ann@example.com");

  useFolder("b");  // a second machine with less progress
  startWith(3, 1);
  log::Capture capture;
  loginAs("ann@example.com");
  EXPECT_TRUE(capture.contains("fetch data"));
  EXPECT_EQ(progress().coins, 500);
  EXPECT_EQ(progress().maxScore, 30);
  EXPECT_EQ(saved().coins, 500) << "the adopted snapshot is on disk at once";
  EXPECT_EQ(game().GameStatus(), StatusMW::GAMEPAUSE);
  EXPECT_FALSE(shown(ui().CloudLoginUI)) << "the pause screen closed the form";
  EXPECT_TRUE(shown(UserSessionHelper::inst()->grpLoggedIn));

  useFolder("c");  // a third machine that is ahead
  startWith(900, 45);
  loginAs("ann@example.com");
  EXPECT_TRUE(capture.contains("uploaded data"));
  EXPECT_EQ(progress().coins, 900);

  // Back on "b" without startWith(), which would overwrite its saved progress. It needs no login
  // either, since its token is still in the folder.
  switchTo(made_[1]);
  startWorld(service.url());  // the start-up store of the machine that fell behind
  ASSERT_TRUE(settle());
  EXPECT_EQ(progress().coins, 900);
  EXPECT_EQ(progress().maxScore, 45);
}

// A login never costs a machine what it earned: the account holds best 10 and 100 coins, the
// machine best 5 and 50,000 coins (and, the other way round, the account the coins and the machine
// the best). Either way both machines end with best 10 and 50,000 coins, and so does the account.
TEST_F(RealService, ALoginKeepsTheHigherBestAndTheHigherCoinsOfBothMachinesEitherWayRound) {
  const struct {
    const char* what;
    int firstCoins;
    float firstBest;
    int secondCoins;
    float secondBest;
  } ways[] = {
      {"the account ahead in the best", 100, 10, 50000, 5},
      {"the account ahead in the coins", 50000, 5, 100, 10},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    const std::string email = std::string(way.firstCoins == 100 ? "best" : "coins") + "@example.com";
    useFolder(std::string(way.what) + " first");
    startWith(way.firstCoins, way.firstBest);
    registerAs(email);
    const std::filesystem::path first = dataDir_;

    useFolder(std::string(way.what) + " second");
    startWith(way.secondCoins, way.secondBest);
    progress().ownSkin(3);  // owned here only: the machine keeps its own skins
    SaveSystem::SaveProgress(progress());
    log::Capture capture;
    loginAs(email);
    EXPECT_TRUE(capture.contains("fetch data"));
    EXPECT_EQ(progress().coins, 50000);
    EXPECT_EQ(progress().maxScore, 10);
    EXPECT_EQ(progress().boughtSkins.size(), 2u);
    EXPECT_EQ(saved().coins, 50000) << "the adopted snapshot is on disk at once";

    switchTo(first);
    startWorld(service.url());  // the first machine's start-up store
    ASSERT_TRUE(settle());
    EXPECT_EQ(progress().coins, 50000);
    EXPECT_EQ(progress().maxScore, 10);
    EXPECT_EQ(saved().maxScore, 10);
  }
}

// An account whose stored snapshot an older service kept although it was not whole ("ahead" with
// its best of 999) once sent every machine a snapshot it had to refuse, at every store, for ever.
// Now the upload replaces it: the machine keeps its progress and the account holds it.
TEST_F(RealService, AStoredSnapshotThatIsNotWholeNoLongerLocksTheAccount) {
  startWith(50000, 5);
  registerAs("locked@example.com");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(service.database().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, R"(UPDATE snapshots SET content = '{"maxScore":999}')", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  log::Capture capture;
  startWorld(service.url());  // the start-up store
  ASSERT_TRUE(settle());
  EXPECT_TRUE(capture.contains("uploaded data"));
  EXPECT_FALSE(capture.contains("Cloud progress not adopted"));
  EXPECT_EQ(progress().coins, 50000);
  EXPECT_EQ(progress().maxScore, 5);
  useFolder("other");  // another machine now gets the account's progress
  startWith(0, 0);
  loginAs("locked@example.com");
  EXPECT_EQ(progress().coins, 50000);
}

TEST_F(RealService, ATokenTheServiceNoLongerKnowsLogsThePlayerOutAtTheNextStore) {
  startWith(10, 2);
  registerAs("ann@example.com");
  game().invokePause();
  step();
  UserSessionHelper& panel = *UserSessionHelper::inst();
  ASSERT_TRUE(shown(panel.grpLoggedIn));

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(service.database().c_str(), &db), SQLITE_OK);
  // Removes the tokens behind the game's back through a second connection to the running service's
  // file. The game still holds its token and learns of the loss only from its next request. No
  // transaction is open, so the delete commits at once.
  EXPECT_EQ(sqlite3_exec(db, "DELETE FROM tokens", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  // Opened only now, so that the "unauthorized" line must come from the store below.
  log::Capture capture;
  cloud().TryStore();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(capture.contains("unauthorized"));
  EXPECT_FALSE(cloud().HasApiToken());
  EXPECT_FALSE(shown(panel.grpLoggedIn));
  EXPECT_TRUE(shown(panel.grpNotLoggedIn));
  EXPECT_EQ(progress().coins, 10) << "the local progress goes on";
}

// The player's way through the pause screen: clicks on the buttons and fields, typed text, Tab
// and Enter, as the window feeds them.
TEST_F(RealService, TheFormsShowTheServicesRefusalsPerFieldAndALoginClosesThem) {
  startWith(7, 1);
  // Fixed points of the canvas layout: moving a button in the scene means changing them here and
  // in the clicks below.
  const Vec2 pauseButton{985, 1820}, registerButton{750, 630}, loginButton{330, 630};
  click(pauseButton);
  ASSERT_EQ(game().GameStatus(), StatusMW::GAMEPAUSE);
  click(registerButton);
  RegisterHelper& reg = *RegisterHelper::inst();
  click({540, 1400});  // the e-mail field
  InputField::typeText("not an address");
  InputField::focusNext(false);
  // One submit provokes both kinds of refusal: the address is malformed, and the password has five
  // characters and differs from its confirmation.
  InputField::typeText("short");
  InputField::focusNext(false);
  InputField::typeText("shorter");
  InputField::submit();  // Enter
  // Has to be checked before settle(), because the answer hides the loading sign again.
  EXPECT_TRUE(shown(reg.loading));
  ASSERT_TRUE(settle());
  EXPECT_FALSE(shown(reg.loading));
  EXPECT_TRUE(shown(reg.registerErrorUser));
  EXPECT_TRUE(shown(reg.registerErrorEmail));
  EXPECT_TRUE(shown(reg.registerErrorPassword));
  EXPECT_FALSE(shown(reg.registerErrorServer));
  EXPECT_EQ(reg.registerErrorEmail->text, cloud().RegisterCatchResponse().errors.email.at(0));
  // Looks only for the minimum length in the message, so its wording may change.
  EXPECT_NE(reg.registerErrorPassword->text.find("8"), std::string::npos) << reg.registerErrorPassword->text;
  EXPECT_EQ(reg.password->text, "short") << "the typed texts stay to be corrected";

  click({540, 530});  // BACK
  click(loginButton);
  LoginHelper& login = *LoginHelper::inst();
  click({540, 1400});
  InputField::typeText("nobody@example.com");
  InputField::focusNext(false);
  InputField::typeText("whatever123");
  click({540, 980});  // LOG IN
  ASSERT_TRUE(settle());
  EXPECT_TRUE(shown(login.loginErrorUser));
  EXPECT_TRUE(shown(login.loginErrorEmail));
  EXPECT_FALSE(login.loginErrorEmail->text.empty());
  EXPECT_FALSE(cloud().HasApiToken());

  // Corrected: register, log out, log in again from the form.
  click({540, 700});  // BACK
  click(registerButton);
  // Going back left the refused texts in the fields, so each is emptied by hand. The longest, "not
  // an address", has 14 characters; the 40 deletions leave room to spare, and those past the end
  // must do nothing.
  for (InputField* field : {reg.email.get(), reg.password.get(), reg.password_confirmation.get()}) {
    field->focus();
    InputField::home();
    for (int i = 0; i < 40; ++i) InputField::deleteForward();
  }
  reg.email->focus();
  InputField::typeText("ann@example.com");
  InputField::focusNext(false);
  InputField::typeText(kPassword);
  InputField::focusNext(false);
  InputField::typeText(kPassword);
  InputField::submit();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(shown(reg.formRegisterDone));
  click({540, 850});  // OK
  click({540, 625});  // LOG OUT
  EXPECT_FALSE(cloud().HasApiToken());
  EXPECT_TRUE(shown(reg.formRegister)) << "a logout brings the empty form back";
  EXPECT_TRUE(reg.email->text.empty());
  click(loginButton);
  click({540, 1400});
  InputField::typeText("ann@example.com");
  InputField::focusNext(false);
  InputField::typeText(kPassword);
  InputField::submit();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(cloud().HasApiToken());
  EXPECT_FALSE(shown(ui().CloudLoginUI));
  EXPECT_TRUE(shown(UserSessionHelper::inst()->grpLoggedIn));
  EXPECT_TRUE(login.password->text.empty());
}

TEST_F(RealService, TheLeaderboardListsBothPlayersInOrderWithTheOwnEntryHighlighted) {
  startWith(0, 0);
  registerAs("ann@example.com");
  // The board holds verified runs only: these two are ranked as the service ranks them.
  const std::unique_ptr<rc::cloud::SqlDatabase> database = rc::cloud::openDatabase(service.database().string(), 1);
  rankAsVerified(*database, "ann@example.com", 12);

  useFolder("b");
  startWith(0, 0);
  registerAs("bob@example.com");
  rankAsVerified(*database, "bob@example.com", 20);
  progress().maxScore = 20;

  game().goToLeaderboards();  // the services answered their health check at start-up
  ASSERT_TRUE(settle());
  LeaderboardScreen& board = *LeaderboardScreen::inst();
  ASSERT_TRUE(shown(board.panel));
  EXPECT_EQ(board.ranks[0]->text, "1.");
  EXPECT_EQ(board.scores[0]->text, "20");
  EXPECT_EQ(board.scores[1]->text, "12");
  EXPECT_TRUE(board.ranks[2]->text.empty());
  for (int row : {0, 1}) {
    EXPECT_FALSE(board.names[row]->text.empty());
    EXPECT_EQ(board.names[row]->text.find("@example.com"), std::string::npos) << "no whole address is shown";
  }
  EXPECT_NE(board.names[0]->color, board.names[1]->color) << "the own entry (bob, first) stands out";
  EXPECT_EQ(board.own->text.rfind("YOU: #1", 0), 0u) << board.own->text;

  UserSessionHelper::inst()->Logout();
  game().goToLeaderboards();
  ASSERT_TRUE(settle());
  EXPECT_EQ(board.names[0]->color, board.names[1]->color);
  EXPECT_NE(board.own->text.find("YOUR BEST: 20"), std::string::npos) << board.own->text;
}

TEST_F(RealService, NoTokenOrPasswordReachesTheLog) {
  log::Capture capture;
  startWith(5, 1);
  registerAs("ann@example.com");
  const std::string firstToken = cloud().ApiToken();
  game().gameOver();  // a store
  ASSERT_TRUE(settle());
  UserSessionHelper::inst()->Logout();
  ASSERT_TRUE(settle());
  // LOG OUT ended the session on the service too: its token is gone from the database.
  EXPECT_EQ(tokensStored(), 0);
  EXPECT_TRUE(capture.contains("Cloud: the service ended the session"));
  loginAs("ann@example.com");  // a login and its store
  const std::string secondToken = cloud().ApiToken();
  EXPECT_EQ(tokensStored(), 1);
  UserSessionHelper::inst()->Logout();
  ASSERT_GT(firstToken.size(), 20u);
  ASSERT_GT(secondToken.size(), 20u);
  ASSERT_TRUE(capture.contains("uploaded data"));
  for (const log::Line& line : capture.lines()) {
    EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(firstToken), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(secondToken), std::string::npos) << line.text;
  }
}

// The player's latest report as the game's own service layer sees it: "checking…" on the board
// and on the game-over card from the moment it is sent, then ranked at its level once the service
// replayed it, the board read again by itself so the run appears on it.
TEST_F(RealService, TheLatestReportIsCheckingUntilItsReplayThenRankedOnTheBoard) {
  startWith(0, 0);
  registerAs("ann@example.com");
  const GameService::Ticket ticket = readyTicket();
  const std::string record = playedRecord(records.path(), ticket.seed, 3);
  ASSERT_EQ(verifyLocally(records.path(), record).value("level", -1), 3) << record;
  reportCarries(ticket, record);
  game().goToLeaderboards();
  games().ReportScore(3, "leaderboard");
  step();
  LeaderboardScreen& board = *LeaderboardScreen::inst();
  EXPECT_EQ(board.latest->text, "YOUR RUN (LEVEL 3): checking…");
  ASSERT_TRUE(waitFor([&] { return games().latestReport()->state != "reporting"; }));
  step();
  EXPECT_EQ(board.latest->text, "YOUR RUN (LEVEL 3): checking…") << "queued until the service says more";
  EXPECT_TRUE(board.scores[0]->text.empty()) << "nothing on the board before the verdict";

  ASSERT_TRUE(verdictIn());
  ASSERT_TRUE(games().latestReport()->verified()) << games().latestReport()->reason;
  ASSERT_TRUE(waitFor([&] { return board.scores[0]->text == "3"; })) << "the board was not read again";
  EXPECT_EQ(board.latest->text, "YOUR RUN IS RANKED: LEVEL 3");
  EXPECT_EQ(board.own->text.rfind("YOU: #1", 0), 0u) << board.own->text;
}

// DAILY's run plays the daily track's seed and, verified, stands on today's board (the TODAY tab),
// not on yesterday's.
TEST_F(RealService, ADailyRunIsRankedOnTodaysBoard) {
  startWith(0, 0);
  registerAs("ann@example.com");
  ASSERT_TRUE(waitFor([&] { return games().daily().ready; }));
  ASSERT_TRUE(games().playDaily());
  const GameService::Ticket ticket = readyTicket();
  ASSERT_FALSE(ticket.day.empty()) << "the daily ticket names its day";
  reportCarries(ticket, playedRecord(records.path(), ticket.seed, 3));
  games().ReportScore(3, "leaderboard");
  ASSERT_TRUE(verdictIn());
  ASSERT_TRUE(games().latestReport()->verified()) << games().latestReport()->reason;

  game().goToLeaderboards();
  LeaderboardScreen& board = *LeaderboardScreen::inst();
  board.showView(LeaderboardScreen::View::Today);
  ASSERT_TRUE(settle());
  EXPECT_EQ(board.title->text, "TODAY'S TRACK");
  EXPECT_EQ(board.scores[0]->text, "3");
  EXPECT_NE(board.status->text.find(ticket.day), std::string::npos) << board.status->text;
  EXPECT_EQ(board.own->text.rfind("YOU: #1", 0), 0u) << board.own->text;
  board.showView(LeaderboardScreen::View::Yesterday);
  ASSERT_TRUE(settle());
  EXPECT_EQ(board.title->text, "YESTERDAY'S TRACK");
  EXPECT_TRUE(board.scores[0]->text.empty());
  EXPECT_EQ(board.status->text, "Nobody has played this track yet.");
}

// A report the service refuses says why, on the game-over card of the run and on the board; a
// record of another version of the game says "update the game".
TEST_F(RealService, ARefusedReportShowsItsReasonOnTheGameOverCardAndTheBoard) {
  startWith(0, 0);
  registerAs("ann@example.com");
  const struct {
    const char* what;
    bool otherVersion;
    const char* shown;
  } cases[] = {
      // The game over of a fresh scene reports level 0; the record reaches level 3.
      {"a level the record does not replay to", false, "replays to level 3"},
      {"a record of another simulation version", true, "NOT RANKED: UPDATE THE GAME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GameService::Ticket ticket = readyTicket();
    std::string record = playedRecord(records.path(), ticket.seed, 3);
    if (c.otherVersion) record.replace(0, record.find('\n'), "record format=1 simulation=999");
    reportCarries(ticket, record);
    game().gameOver();
    ASSERT_TRUE(verdictIn());
    EXPECT_TRUE(games().latestReport()->refused());
    step();
    const Text& card = *ui().GameIsOverUI->transform().find("runVerdict")->gameObject().getComponent<Text>();
    EXPECT_NE(card.text.find(c.shown), std::string::npos) << card.text;
    EXPECT_NE(card.text.find("NOT RANKED"), std::string::npos) << card.text;
    game().goToLeaderboards();
    ASSERT_TRUE(settle());
    EXPECT_EQ(LeaderboardScreen::inst()->latest->text, card.text);
    EXPECT_TRUE(LeaderboardScreen::inst()->scores[0]->text.empty()) << "a refused run is never ranked";
    LeaderboardScreen::inst()->Close();
    game().restartGame();
    ASSERT_TRUE(waitFor([&] { return GameController::inst() && game().GameStatus() == StatusMW::GAMEMENU; }));
  }
}

}  // namespace
}  // namespace rc::test
