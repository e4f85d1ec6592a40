#pragma once
// GameUIController: switches the game scene's screens (menu overlay, running HUD, pause,
// game over), writes the HUD texts and sets the charge bar. It is the progress store's HUD: it
// registers with the live store in awake (and in start, should the store come later) and removes
// itself in onDestroy.

#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "progress/ProgressHud.h"

namespace rc {

class Text;
class Image;

class GameUIController : public SceneSingleton<GameUIController>, public ProgressHud {
 public:
  // Scene data.
  Handle<Text> scoreText;
  Handle<Text> coinsText;
  Handle<Text> highScoreText;
  Handle<Text> gameOverScoreText;
  Handle<GameObject> GameIsRunningUI;
  Handle<GameObject> GameIsMenuUI;
  Handle<GameObject> GameIsOverUI;
  Handle<GameObject> loadingScreen;
  Handle<GameObject> GameIsPauseUI;
  Handle<GameObject> CloudRegisterUI;
  Handle<GameObject> CloudLoginUI;
  Handle<GameObject> LoadingUI;
  Handle<GameObject> watchAdButton;
  Handle<GameObject> lootboxReminder;
  std::string highscoreText = "YOUR BEST: ";
  std::string currentHighscoreText;
  Handle<Image> chargeBar;

  /// Redraws coins, best score, game-over score, running score and the lootbox reminder.
  void updateUI();
  /// Sets the charge bar's fill (the image clamps it to 0..1).
  void updateChargeBar(float _value);
  /// The train's first charging step: hides the menu overlay and shows the running HUD.
  void showRunningUI();
  void gameStarted();
  void gameOver();
  void gameContinue();
  void gamePause();
  void gameResume();
  void cloudRegister();
  void cloudLogin();
  void SetLoading(bool x) override;
  /// Hides the continue button when no rewarded advertisement is ready or the run has used its
  /// continue (the scene also calls it right after the button is pressed).
  void checkContinueAdButton();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void registerWithStore();
  Routine gameOverScreen(bool delayed);
  bool continueOffered() const;
  Routine switchOffWhenGone(float seconds);
  void showGameOverScreen();
};

}  // namespace rc
