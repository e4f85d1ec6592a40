// The continue in a real window with the house ads: a run crashes, the player presses CONTINUE,
// waits out the rewarded card, and the run goes on from its level.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/WindowApp.h"
#include "game/flow/GameController.h"
#include "game/flow/GameUIController.h"
#include "game/train/TrainController.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progress/ProgressHandler.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

TEST(ContinueWindowTest, ACrashedRunGoesOnFromItsLevelAfterTheRewardedCard) {
  const fs::path dir = fs::path(RC_BINARY_DIR) / "test_shots" / "continue-window";
  fs::remove_all(dir);
  DataFolder::setOverride(dir / "data");
  auto window = Window::create({.vsync = false});
  ASSERT_TRUE(window->hasGl());
  // The lowest quality keeps the software renderer quick; the test is about the game, not the look.
  WindowApp app(*window, {.quality = 0, .sound = false});
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
  };
  auto framesUntil = [&](auto done) {
    for (int i = 0; i < 1500 && !done(); ++i) {
      if (!app.frame(World::kFixedStep)) return false;
    }
    return done();
  };
  auto tap = [&](Vec2 pixel) {
    Input::pointerDown(pixel);
    frames(1);
    Input::pointerUp(pixel);
    frames(1);
  };
  frames(70);  // the first ad loads
  // A nearly full charge: past the coins into the barricade.
  const Vec2 middle = glm::vec2(window->drawableSize()) * 0.5f;
  Input::pointerDown(middle);
  frames(74);
  Input::pointerUp(middle);
  GameUIController* ui = GameUIController::inst();
  ASSERT_TRUE(framesUntil([&] { return ui->watchAdButton.get()->activeInHierarchy(); }));
  ASSERT_EQ(GameController::inst()->GameStatus(), StatusMW::GAMEOVER);
  const int level = GameController::inst()->Level();
  const GameController* run = GameController::inst();
  const ProgressHandler* progress = ProgressHandler::inst();
  const Button& button = *ui->watchAdButton.get()->getComponentInChildren<Button>();
  tap(button.position * button.canvas()->scaleFactor());
  ASSERT_TRUE(framesUntil([&] { return app.world().find("HouseAdCard") != nullptr; }));
  frames(200);  // four of the card's five seconds
  EXPECT_EQ(GameController::inst()->GameStatus(), StatusMW::GAMEOVER);
  EXPECT_NE(app.world().find("HouseAdCard"), nullptr);
  ASSERT_TRUE(framesUntil([&] { return app.world().find("HouseAdCard") == nullptr; }));
  EXPECT_EQ(GameController::inst()->GameStatus(), StatusMW::GAMERUNNING);
  // The train is sent on to the next piece; the next launch plays on from there.
  ASSERT_TRUE(framesUntil([&] {
    const TrainController* train = TrainController::inst();
    return GameController::inst()->Level() == level + 1 && !train->GoingToPath() && !train->Moving();
  }));
  frames(30);
  EXPECT_FALSE(ui->GameIsOverUI.get()->activeSelf());
  Input::pointerDown(middle);
  frames(30);
  Input::pointerUp(middle);
  ASSERT_TRUE(framesUntil([&] { return TrainController::inst()->Moving(); }));
  EXPECT_EQ(GameController::inst(), run) << "the same run, not a new one";
  EXPECT_EQ(GameController::inst()->Level(), level + 1);
  EXPECT_TRUE(GameController::inst()->WatchedAd());
  EXPECT_GE(progress->maxScore, static_cast<float>(level + 1));
  EXPECT_EQ(app.finish(), 0);
  DataFolder::setOverride({});
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rc
