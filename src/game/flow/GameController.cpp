#include "game/flow/GameController.h"

#include <cmath>

#include "game/coins/CoinManager.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameUIController.h"
#include "game/flow/SceneIndexes.h"
#include "game/flow/Sounds.h"
#include "game/flow/rewardPopUp.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/services/GameService.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "services/ads/LeaderboardScreen.h"
#include "services/cloud/CloudHandler.h"

namespace rc {
namespace {

// Seconds the scene-change buttons wait before the load, so their click sound and the loading
// picture show first.
constexpr float kSceneChangeDelay = 0.33f;

void save(ProgressHandler& progress) { SaveSystem::SaveProgress(progress); }

}  // namespace

rc::GameEvents* GameController::events() const {
  if (rc::GameEvents* hub = GameEvents.get()) return hub;
  return rc::GameEvents::inst();
}

void GameController::raiseUpdateUI() {
  if (rc::GameEvents* hub = events()) hub->UpdateUI.invoke();
}

void GameController::awake() {
  // The variant that finishes its set-up: a duplicate removes its object but goes on.
  if (claimInstance()) {
    LootBoxParticle = false;
    if (CloudHandler* cloud = CloudHandler::inst()) cloud->setGame(this);
  }
  _currentLevelPrefab = findObject("level_m");
}

void GameController::onDestroy() {
  if (CloudHandler* cloud = CloudHandler::inst()) cloud->clearGame(this);
}

void GameController::cloudLoginSucceeded() {
  if (_gameStatus != StatusMW::GAMEOVER) invokePause();
}

void GameController::cloudSyncEnded() {
  if (GameUIController* ui = GameUIController::inst()) ui->SetLoading(false);
}

void GameController::start() {
  _canPlay = true;
  raiseUpdateUI();
  if (developmentMode) log::info("{}", DataFolder::path().string());
  if (PathsManager* paths = PathsManager::inst(); paths && levelPrefab.isValid()) {
    instantiate(levelPrefab, Vec3(paths->GroundDistance() - 2.5f, 0, 0), kIdentityRotation, levelHolder.get());
  }
  if (developmentMode) {
    if (fpsCounter.isValid()) instantiate(fpsCounter, Vec3(0), kIdentityRotation);
    if (changeSkinBtn.isValid()) instantiate(changeSkinBtn, Vec3(0), kIdentityRotation, btnsMenu.get());
  }
  // The offers of a new run need a rewarded advertisement; until the ads service exists none is
  // ever ready, so no offer is made and the pacing counters keep growing.
}

void GameController::update() {
  if (developmentMode && Input::getKeyDown("r")) {
    if (rc::GameEvents* hub = events()) hub->GameRestart.invoke();
  }
  if (_gameStatus == StatusMW::GAMEPAUSE) _canPlay = false;
}

void GameController::generateNextLevel(bool _makeCoinsEtc) {
  ProgressHandler* progress = ProgressHandler::inst();
  _level += 1;
  if (_level >= 2 && progress) {
    progress->games_since_reward_ad_1 += 1;
    progress->games_since_reward_ad_2 += 1;
    progress->games_since_reward_ad_3 += 1;
  }
  _pickedCoin = false;
  if (GameDifficultyController* difficulty = GameDifficultyController::inst()) difficulty->increaseDifficulty();
  raiseUpdateUI();
  if (PathsManager* paths = PathsManager::inst()) {
    paths->generateNextPath(_makeCoinsEtc);
    paths->GenerateNextGround(levelPrefab, levelHolder.get());
  }
  // Keep the four newest ground tiles and track pieces (at most one of each goes per level).
  if (GameObject* holder = levelHolder.get(); holder && holder->transform().childCount() > 4) {
    destroy(holder->transform().child(0)->gameObject());
  }
  if (GameObject* holder = pathHolder.get(); holder && holder->transform().childCount() > 4) {
    destroy(holder->transform().child(0)->gameObject());
  }
  if (!progress) return;
  if (progress->maxScore < static_cast<float>(_level)) {
    progress->maxScore = static_cast<float>(_level);
    spustCorutinu(newHighscorePrefab);
    playSound("newhighscore");
    progress->coins += 100;
    if (GameUIController* ui = GameUIController::inst()) {
      ui->updateUI();
      ui->currentHighscoreText = "NEW BEST";
    }
    save(*progress);
  }
  progress->longetivityIndex += 1;
}

void GameController::generateMoreLevels(int /*pocet*/) {
  if (CoinManager* coins = CoinManager::inst()) coins->destroyCoins();
}

void GameController::setStatus(StatusMW status) {
  _previousGameStatus = _gameStatus;
  _gameStatus = status;
}

void GameController::gameStarted() {
  _pickedCoin = false;
  setStatus(StatusMW::GAMERUNNING);
}

void GameController::gamePause() {
  _canPlay = false;
  setStatus(StatusMW::GAMEPAUSE);
}

void GameController::gameResume() {
  _canPlay = true;
  setStatus(StatusMW::GAMEMENU);
}

void GameController::gameOver() {
  playSound("bad_1");
  if (GameUIController* ui = GameUIController::inst()) ui->updateUI();
  setStatus(StatusMW::GAMEOVER);
  if (auto* service = gameObject().world().system<GameService>()) service->ReportScore(_level, "leaderboard");
  // The interstitial advertisement comes with the mobile services.
  if (ProgressHandler* progress = ProgressHandler::inst()) save(*progress);
  if (CloudHandler* cloud = CloudHandler::inst(); cloud && cloud->cloudSavingActive() && cloud->HasApiToken()) {
    cloud->TryStore();
  }
}

void GameController::canPlay() {
  _canPlay = true;
  playSound("special_7");
}

void GameController::Combo() {
  if (PickedCoinNumber == 3) {
    ComboCounter += 1;
    if (ComboCounter < ComboFrom) {
      spustCorutinu(ComboPopUp);
    } else {
      if (ProgressHandler* progress = ProgressHandler::inst()) {
        progress->coins += ComboValue * (ComboCounter - ComboFrom + 1);
      }
      raiseUpdateUI();
      spustCorutinu(ComboPopUpCoins);
    }
  } else {
    ComboCounter = 0;
  }
  PickedCoinNumber = 0;
}

void GameController::challangeSuccess() {
  // The challenge rewards come with the challenges.
}

void GameController::challangeFailed() {
  // The challenge rewards come with the challenges.
}

void GameController::spustCorutinu(const Template& popup) { startRoutine(instantiatePopup(popup)); }

Vec3 GameController::screenCentre() const {
  Vec2 size = Canvas::screenSize();
  if (GameObject* canvas = canvasPrefab.get()) {
    if (Canvas* c = canvas->getComponent<Canvas>()) size = c->referenceResolution;
  }
  const int w = static_cast<int>(size.x);
  const int h = static_cast<int>(size.y);
  return Vec3(static_cast<float>(w / 2), static_cast<float>(h / 2), 0);
}

Routine GameController::instantiatePopup(Template popup) {
  co_await WaitForSeconds{Random::range(0.0f, 0.3f)};
  while (ShowingPopup) co_await NextFrame{};
  if (!popup.isValid()) {
    log::warn("GameController: a queued pop-up has no template; skipped");
    co_return;
  }
  instantiate(popup, screenCentre(), kIdentityRotation, canvasPrefab.get());
  ShowingPopup = true;
}

void GameController::instantiateRewardPopUp() { spustCorutinu(RewardPopUpCoins); }

void GameController::instantiateCustomCoinRewardPopup(int amount) {
  startRoutine(instantiateRewardPopupAndSetAmount(amount));
}

Routine GameController::instantiateRewardPopupAndSetAmount(int amount) {
  while (ShowingPopup) co_await WaitForSeconds{0.2f};
  if (!CustomRewardPopUpCoins.isValid()) co_return;
  GameObject* panel = instantiate(CustomRewardPopUpCoins, screenCentre(), kIdentityRotation, canvasPrefab.get());
  if (auto* reward = panel ? panel->getComponentInChildren<rewardPopUp>(true) : nullptr) {
    reward->rewardAmount = amount;
  }
  ShowingPopup = true;
}

void GameController::openDonatePopUp() {
  if (DonatePopUp.isValid()) instantiate(DonatePopUp, screenCentre(), kIdentityRotation, canvasPrefab.get());
}

void GameController::invokeRestart() {
  if (rc::GameEvents* hub = events()) hub->GameRestart.invoke();
}

void GameController::invokePause() {
  if (rc::GameEvents* hub = events()) hub->GamePaused.invoke();
}

void GameController::invokeResume() {
  if (rc::GameEvents* hub = events()) hub->GameResumed.invoke();
}

void GameController::GameContinued() {
  // The continue advertisement comes with the ads service; without it no ad is ever ready and
  // the button does nothing.
}

void GameController::zmenskin() {
  if (!developmentMode) return;
  ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return;
  progress->activeSkinId = progress->activeSkinId < pocetSkinu ? progress->activeSkinId + 1 : 1;
  save(*progress);
  if (rc::GameEvents* hub = events()) hub->GameRestart.invoke();
}

void GameController::goToShop() { changeScene(sceneIndex(SceneIndexes::COLLECTION)); }
void GameController::goToLootbox() { changeScene(sceneIndex(SceneIndexes::LOOTBOX)); }
void GameController::restartGame() { changeScene(sceneIndex(SceneIndexes::GAME)); }
void GameController::goToGameScene() { changeScene(sceneIndex(SceneIndexes::GAME)); }

// The first press while the services are not up only starts them; a press once they answered
// opens the board.
void GameController::goToLeaderboards() {
  auto* service = gameObject().world().system<GameService>();
  if (!service) return;
  if (!service->isInitialised()) {
    service->initialise();
    return;
  }
  if (LeaderboardScreen* screen = LeaderboardScreen::inst()) screen->Show();
}

void GameController::changeScene(int scene) {
  // One scene change per run: a second click while the loading picture shows changes nothing.
  if (sceneChangeStarted_) return;
  sceneChangeStarted_ = true;
  if (GameUIController* ui = GameUIController::inst()) {
    if (GameObject* loading = ui->loadingScreen.get()) loading->setActive(true);
  }
  startRoutine(waitForScene(scene));
}

Routine GameController::waitForScene(int scene) {
  co_await WaitForSeconds{kSceneChangeDelay};
  goToScene(scene);
}

void GameController::goToScene(int scene) {
  if (scene == sceneIndex(SceneIndexes::GAME)) {
    if (GameObject* controller = findObject("GameController")) destroy(*controller);
  }
  gameObject().world().loadSceneAsync(scene);
}

}  // namespace rc
