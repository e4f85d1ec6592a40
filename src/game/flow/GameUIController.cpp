#include "game/flow/GameUIController.h"

#include <fmt/format.h>

#include "game/flow/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/AdService.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"

namespace rc {
namespace {

void setText(const Handle<Text>& text, std::string value) {
  if (Text* t = text.get()) t->text = std::move(value);
}

void show(const Handle<GameObject>& object, bool visible) {
  if (GameObject* o = object.get()) o->setActive(visible);
}

}  // namespace

// The continue is offered once per run, while a rewarded ad is ready to pay for it.
bool GameUIController::continueOffered() const {
  const GameController* game = GameController::inst();
  const AdService* ads = AdService::find(gameObject().world());
  return !(game && game->WatchedAd()) && ads && ads->isRewardedAdReady();
}

// The HUD registers as it wakes, before any start, since the store shows the syncing indicator in
// its own start, which may run first; and again at its own start, for a store made after it.
void GameUIController::awake() {
  // The variant that finishes its set-up: a duplicate removes its object but goes on.
  if (claimInstance()) registerWithStore();
  currentHighscoreText = highscoreText;
}

void GameUIController::start() {
  if (inst() == this) registerWithStore();
}

// The texts follow the store's every change (once: a later registration replaces the first).
void GameUIController::registerWithStore() {
  ProgressHandler* store = ProgressHandler::inst();
  if (!store) return;
  store->setHud(this);
  store->Changed.detach(this, &GameUIController::updateUI);
  store->Changed.attach(this, &GameUIController::updateUI);
}

void GameUIController::onDestroy() {
  if (ProgressHandler* store = ProgressHandler::inst()) store->clearHud(this);
}

void GameUIController::updateUI() {
  ProgressHandler* progress = ProgressHandler::inst();
  GameController* game = GameController::inst();
  const int coins = progress ? progress->coins : 0;
  const float best = progress ? progress->maxScore : 0.0f;
  const int level = game ? game->Level() : 0;
  setText(coinsText, std::to_string(coins));
  setText(highScoreText, currentHighscoreText == "NEW BEST"
                             ? currentHighscoreText + "!"
                             : currentHighscoreText + fmt::format("{:.0f}", best));
  setText(gameOverScoreText, "SCORE: " + std::to_string(level));
  setText(scoreText, "- " + std::to_string(level) + " -");
  if (progress) show(lootboxReminder, coins >= progress->LootBoxPrice());
}

void GameUIController::updateChargeBar(float _value) {
  if (Image* bar = chargeBar.get()) bar->setFillAmount(_value);
}

void GameUIController::showRunningUI() {
  show(GameIsMenuUI, false);
  show(GameIsRunningUI, true);
}

void GameUIController::gameStarted() {
  show(GameIsRunningUI, true);
  show(GameIsMenuUI, false);
  show(GameIsPauseUI, false);
  currentHighscoreText = highscoreText;
}

void GameUIController::gameOver() {
  const GameController* game = GameController::inst();
  startRoutine(gameOverScreen(game && game->PickedCoin()));
}

// A crash after a coin was picked on the piece shows the screen a second later, so the crash
// can be seen; a plain stop shows it in the same frame.
Routine GameUIController::gameOverScreen(bool delayed) {
  if (delayed) co_await WaitForSeconds{1.0f};
  showGameOverScreen();
}

void GameUIController::showGameOverScreen() {
  show(GameIsRunningUI, false);
  show(GameIsMenuUI, false);
  show(GameIsOverUI, true);
  if (GameObject* over = GameIsOverUI.get()) {
    if (Animator* animator = over->getComponent<Animator>()) animator->setBool("onOff", false);
  }
  show(GameIsPauseUI, false);
  show(CloudRegisterUI, false);
  show(CloudLoginUI, false);
  if (!continueOffered()) show(watchAdButton, false);
}

void GameUIController::gameContinue() {
  if (GameObject* over = GameIsOverUI.get()) {
    if (Animator* animator = over->getComponent<Animator>()) {
      animator->setBool("onOff", true);
      startRoutine(switchOffWhenGone(animator->transitionSeconds));
    }
  }
  show(GameIsRunningUI, true);
}

// The game-over screen animates away after a continue (the pointer already goes through it while
// it fades, to the train's touch surface); once gone it is switched off for good.
Routine GameUIController::switchOffWhenGone(float seconds) {
  co_await WaitForSeconds{seconds};
  GameObject* over = GameIsOverUI.get();
  Animator* animator = over ? over->getComponent<Animator>() : nullptr;
  if (animator && animator->getBool("onOff")) over->setActive(false);
}

void GameUIController::gamePause() {
  show(GameIsPauseUI, true);
  show(CloudRegisterUI, false);
  show(CloudLoginUI, false);
}

void GameUIController::gameResume() { show(GameIsPauseUI, false); }
void GameUIController::cloudRegister() { show(CloudRegisterUI, true); }
void GameUIController::cloudLogin() { show(CloudLoginUI, true); }
void GameUIController::SetLoading(bool x) { show(LoadingUI, x); }

void GameUIController::checkContinueAdButton() {
  if (!continueOffered()) show(watchAdButton, false);
}

}  // namespace rc
