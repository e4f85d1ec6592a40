/*
 * Drives one run of the game scene: its status, level counter, launch permission, rewards and way
 * out to other scenes. generateNextLevel moves the track, the difficulty and the counters on
 * together, while the invoke methods only raise events on the hub. Queued pop-ups are routines
 * that wait for one another through ShowingPopup. For rewarded ads, the kind noted in
 * CURRENT_AD_REWARD decides what the completion handler pays. Scene changes go through
 * changeScene, which lets one through per controller.
 */
#include "game/flow/GameController.h"

#include <cmath>

#include "audio/SoundNames.h"
#include "audio/Sounds.h"
#include "game/coins/CoinManager.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameUIController.h"
#include "game/flow/SceneChange.h"
#include "game/flow/rewardPopUp.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "game/train/TrainController.h"
#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/services/AdService.h"
#include "platform/services/Analytics.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "services/ads/AdRewardsManager.h"
#include "services/ads/CoinsReward.h"
#include "services/ads/LeaderboardScreen.h"
#include "services/cloud/CloudHandler.h"
#include "services/cloud/GameService.h"

namespace rc {
namespace {

void save(ProgressHandler& progress) { SaveSystem::SaveProgress(progress); }

}  // namespace

// Does nothing without a hub. Inside this class GameEvents names the handle member, so the type
// has to be written rc::GameEvents.
void GameController::raiseUpdateUI() {
  if (rc::GameEvents* hub = GameEvents.get()) hub->UpdateUI.invoke();
}

// Looked up on each call and possibly null, so the callers test the result.
AdService* GameController::ads() const { return AdService::find(gameObject().world()); }

void GameController::awake() {
  // The variant that finishes its set-up: a duplicate removes its object but goes on.
  if (claimInstance()) {
    LootBoxParticle = false;
    // Only the instance that won the claim registers itself, so a duplicate does not take over the
    // cloud and ad links.
    if (CloudHandler* cloud = CloudHandler::inst()) cloud->setGame(this);
    if (AdRewardsManager* manager = AdRewardsManager::inst()) manager->setGame(this);
  }
  _currentLevelPrefab = findObject("level_m");
  // awake runs again with each reload of the scene, so a service that is already initialised is
  // left as it is.
  if (AdService* service = ads(); service && !service->isInitialized()) service->initialize();
}

// Must mirror onDisable: each handler attached here is detached there, so the ad service does not
// call a controller that is no longer active.
void GameController::onEnable() {
  if (AdService* service = ads()) {
    service->rewardedAdCompleted.attach(this, &GameController::RewardedAdCompletedHandler);
    service->rewardedAdSkipped.attach(this, &GameController::RewardedAdSkippedHandler);
  }
}

void GameController::onDisable() {
  if (AdService* service = ads()) {
    service->rewardedAdCompleted.detach(this, &GameController::RewardedAdCompletedHandler);
    service->rewardedAdSkipped.detach(this, &GameController::RewardedAdSkippedHandler);
  }
}

void GameController::onDestroy() {
  if (AdRewardsManager* manager = AdRewardsManager::inst()) manager->clearGame(this);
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
    // One ground tile reaching up to where the paths manager lays its next one.
    const Vec3 centre(paths->GroundDistance() - PathsManager::kGroundTileLength / 2, 0, 0);
    instantiate(levelPrefab, centre, kIdentityRotation, levelHolder.get());
  }
  if (developmentMode) {
    if (fpsCounter.isValid()) instantiate(fpsCounter, Vec3(0), kIdentityRotation);
    if (changeSkinBtn.isValid()) instantiate(changeSkinBtn, Vec3(0), kIdentityRotation, btnsMenu.get());
  }
  Analytics::customEvent("game_start");
  // Comes last because an offer may withdraw the launch permission: offerChallenge sets _canPlay
  // to false, which the assignment at the top of start would otherwise overwrite.
  makeRunStartOffer();
}

// No ready rewarded ad, no offer: the counters keep growing until an offer can be made.
void GameController::makeRunStartOffer() {
  AdService* service = ads();
  AdRewardsManager* manager = AdRewardsManager::inst();
  ProgressHandler* progress = ProgressHandler::inst();
  if (!service || !manager || !progress || !service->isRewardedAdReady()) return;
  // Without its panel (a scene without challenges) the challenge offer cannot be made.
  const bool challenges = challange && ChallangeWoodPopUp.isValid();
  switch (manager->runStartOffer(*progress, challenges, [] { return Random::value(); })) {
    case RunStartOffer::Coins: offerCoins(); break;
    case RunStartOffer::Challenge: offerChallenge(); break;
    case RunStartOffer::None: break;
  }
}

void GameController::offerCoins() {
  // Reached only from makeRunStartOffer, which has already found the manager and the progress
  // store, so neither is tested again.
  AdRewardsManager* manager = AdRewardsManager::inst();
  CoinsReward* panel = manager->MakeCoinsReward(250, canvasPrefab.get());
  if (!panel) return;  // dropped for this run; the counter is not reset
  manager->CURRENT_AD_REWARD = CurrentAdReward::COINS;
  // The panel steers the run through its events: StartEvent pauses it, ResumeEvent puts it back to
  // GAMEMENU with launches allowed.
  panel->ResumeEvent.attach(this, &GameController::gameResume);
  panel->StartEvent.attach(this, &GameController::gamePause);
  ProgressHandler& progress = *ProgressHandler::inst();
  progress.resetAdCounter(ProgressHandler::AdCounter::CoinsOffer);
  save(progress);
}

void GameController::offerChallenge() {
  // Only the permission goes; the status is not changed to a pause. Launches stay blocked until
  // setCanPlay, canPlay or gameResume allows them again.
  _canPlay = false;
  instantiate(ChallangeWoodPopUp, screenCentre(), kIdentityRotation, canvasPrefab.get());
  ProgressHandler& progress = *ProgressHandler::inst();
  progress.resetAdCounter(ProgressHandler::AdCounter::ChallengeOffer);
  save(progress);
}

void GameController::update() {
  if (developmentMode && Input::getKeyDown("r")) {
    if (rc::GameEvents* hub = GameEvents.get()) hub->GameRestart.invoke();
  }
  // Enforced every frame, so a setCanPlay(true) made during a pause lasts no longer than the next
  // update.
  if (_gameStatus == StatusMW::GAMEPAUSE) _canPlay = false;
}

void GameController::generateNextLevel(bool _makeCoinsEtc) {
  ProgressHandler* progress = ProgressHandler::inst();
  // Raised first, so the ad count and the best-score test below both work with the new level.
  _level += 1;
  // The step from 0 to 1 is not counted for ads; the step from 1 to 2 is the first that is.
  if (_level >= 2 && progress) progress->countLevelForAds();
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
  // The track is already extended at this point, so the run goes on without a progress store and
  // only the bonus and the activity count are left out.
  if (!progress) return;
  if (progress->setBest(_level)) {
    spustCorutinu(newHighscorePrefab);
    playSound(sound::kNewHighscore);
    progress->addCoins(100);  // the HUD redraws on the store's Changed
    if (GameUIController* ui = GameUIController::inst()) ui->currentHighscoreText = "NEW BEST";
    // Follows both changes, so the new best and its 100 coins are written together.
    save(*progress);
  }
  // Counted after the save above, so it is written with a later one, such as the save in gameOver.
  progress->countActivity();
}

void GameController::generateMoreLevels(int /*pocet*/) {
  if (rc::CoinManager* coins = rc::CoinManager::inst()) coins->destroyCoins();
}

// Keeps one step of history: a pause during GAMERUNNING leaves GAMERUNNING in _previousGameStatus.
// The public setGameStatus writes _gameStatus alone and leaves the history as it was.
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

// Goes to GAMEMENU whatever the status was before the pause; PreviousGameStatus then gives the
// status just left, not the one before it.
void GameController::gameResume() {
  _canPlay = true;
  setStatus(StatusMW::GAMEMENU);
}

void GameController::gameOver() {
  playSound(sound::kBad);
  if (GameUIController* ui = GameUIController::inst()) ui->updateUI();
  setStatus(StatusMW::GAMEOVER);
  if (auto* service = gameObject().world().system<GameService>()) service->ReportScore(_level, "leaderboard");
  // May reset the interstitial counter, so it has to run before the save below. The cloud store
  // comes after the local save.
  showInterstitialIfDue();
  if (ProgressHandler* progress = ProgressHandler::inst()) save(*progress);
  if (CloudHandler* cloud = CloudHandler::inst(); cloud && cloud->cloudSavingActive() && cloud->HasApiToken()) {
    cloud->TryStore();
  }
}

void GameController::showInterstitialIfDue() {
  AdService* service = ads();
  const AdRewardsManager* manager = AdRewardsManager::inst();
  ProgressHandler* progress = ProgressHandler::inst();
  // Leaves without touching the counter when no ad is ready, so one that is due can still be shown
  // at a later game over.
  if (!service || !manager || !progress || !service->isInterstitialAdReady() || !manager->interstitialDue(*progress)) {
    return;
  }
  progress->resetAdCounter(ProgressHandler::AdCounter::Interstitial);
  service->showInterstitialAd();
  if (GameUIController* ui = GameUIController::inst()) ui->checkContinueAdButton();
}

void GameController::canPlay() {
  _canPlay = true;
  playSound(sound::kSpecial);
}

void GameController::Combo() {
  // Only exactly three coins continue the streak; any other number sets it back to 0.
  if (PickedCoinNumber == 3) {
    ComboCounter += 1;
    if (ComboCounter < ComboFrom) {
      spustCorutinu(ComboPopUp);
    } else {
      // The HUD redraws on the store's Changed.
      if (ProgressHandler* progress = ProgressHandler::inst()) {
        // With ComboFrom 3 and ComboValue 5, the first two full pieces bring only a pop-up, the
        // third pays 5 * (3 - 3 + 1) = 5 coins, the fourth 10 and the fifth 15.
        progress->addCoins(ComboValue * (ComboCounter - ComboFrom + 1));
      }
      spustCorutinu(ComboPopUpCoins);
    }
  } else {
    ComboCounter = 0;
  }
  // Cleared on both paths, so the next piece is counted from zero.
  PickedCoinNumber = 0;
}

void GameController::challangeSuccess() {
  // PowerupShop refuses purchases while this flag is set, so clearing it also lifts that refusal.
  if (TrainController* train = TrainController::inst()) train->challenge = false;
  if (GameUIController* ui = GameUIController::inst()) ui->updateChargeBar(0);
  showChallengePanel(ChallangeWoodPopUpEnd);
}

void GameController::challangeFailed() { showChallengePanel(ChallangeWoodPopUpEndDied); }

void GameController::showChallengePanel(const Template& panel) {
  // Not queued: the result shows at once, over whatever pop-up is up.
  if (panel.isValid()) instantiate(panel, screenCentre(), kIdentityRotation, canvasPrefab.get());
}

void GameController::spustCorutinu(const Template& popup) { startRoutine(instantiatePopup(popup)); }

Vec3 GameController::screenCentre() const { return Canvas::centreOf(canvasPrefab.get()); }

// Takes the template by value: the routine goes on after spustCorutinu has returned, when a
// reference to the caller's argument might no longer hold.
Routine GameController::instantiatePopup(Template popup) {
  // The random delay spreads out pop-ups queued together, such as a combo and a new best, so they
  // seldom test ShowingPopup at the same moment.
  co_await WaitForSeconds{Random::looks().range(0.0f, 0.3f)};
  while (ShowingPopup) co_await NextFrame{};
  if (!popup.isValid()) {
    log::warn("GameController: a queued pop-up has no template; skipped");
    co_return;
  }
  instantiate(popup, screenCentre(), kIdentityRotation, canvasPrefab.get());
  // Nothing in this class sets it back to false. That has to happen when the panel closes, or the
  // routines still waiting never go on.
  ShowingPopup = true;
}

void GameController::instantiateRewardPopUp() { spustCorutinu(RewardPopUpCoins); }

void GameController::instantiateCustomCoinRewardPopup(int amount) {
  startRoutine(instantiateRewardPopupAndSetAmount(amount));
}

Routine GameController::instantiateRewardPopupAndSetAmount(int amount) {
  while (ShowingPopup) co_await WaitForSeconds{0.2f};
  // Leaves before ShowingPopup is set, so an absent template does not hold up the pop-ups behind
  // it.
  if (!CustomRewardPopUpCoins.isValid()) co_return;
  GameObject* panel = instantiate(CustomRewardPopUpCoins, screenCentre(), kIdentityRotation, canvasPrefab.get());
  if (auto* reward = panel ? panel->getComponentInChildren<rewardPopUp>(true) : nullptr) {
    reward->rewardAmount = amount;
  }
  ShowingPopup = true;
}

// Opens at once, outside the queue: it neither waits for ShowingPopup nor sets it.
void GameController::openDonatePopUp() {
  if (DonatePopUp.isValid()) instantiate(DonatePopUp, screenCentre(), kIdentityRotation, canvasPrefab.get());
}

// Like invokePause and invokeResume, this only raises the event; the status and the launch
// permission are not touched here.
void GameController::invokeRestart() {
  if (rc::GameEvents* hub = GameEvents.get()) hub->GameRestart.invoke();
}

void GameController::invokePause() {
  if (rc::GameEvents* hub = GameEvents.get()) hub->GamePaused.invoke();
}

void GameController::invokeResume() {
  if (rc::GameEvents* hub = GameEvents.get()) hub->GameResumed.invoke();
}

void GameController::GameContinued() {
  AdService* service = ads();
  AdRewardsManager* manager = AdRewardsManager::inst();
  // One continue per run, even if the button is pressed again after a skipped ad.
  if (_watchedAd || !service || !manager || !service->isRewardedAdReady()) return;
  _watchedAd = true;
  // Noted before the ad is shown, because RewardedAdCompletedHandler picks the payment by it.
  manager->CURRENT_AD_REWARD = CurrentAdReward::CONTINUE;
  service->showRewardedAd();
}

void GameController::RewardedAdCompletedHandler() {
  AdRewardsManager* manager = AdRewardsManager::inst();
  if (!manager) return;
  switch (manager->CURRENT_AD_REWARD) {
    case CurrentAdReward::CONTINUE:
      // A continue ad that reports back only after its run was left pays nothing in the next one.
      if (_gameStatus != StatusMW::GAMEOVER || !_watchedAd) {
        log::warn("Rewarded ad: a continue completed outside its game over; nothing continued");
        manager->CURRENT_AD_REWARD = CurrentAdReward::NONE;
        return;
      }
      log::info("Rewarded ad has completed. The user should be rewarded now.");
      if (rc::GameEvents* hub = GameEvents.get()) hub->GameContinued.invoke();
      manager->CURRENT_AD_REWARD = CurrentAdReward::NONE;
      break;
    case CurrentAdReward::DOUBLECHALLENGE:
      // The argument is only the amount the pop-up shows; payChallengeReward adds ChallangeReward
      // itself. With the default of 100, the pop-up reads 200 here and 100 coins are added.
      payChallengeReward(2 * ChallangeReward);
      break;
    case CurrentAdReward::FAILEDCHALLENGE:
      payChallengeReward(ChallangeReward);
      break;
    case CurrentAdReward::COINS:  // paid by the coins offer panel
    case CurrentAdReward::NONE:
      break;
  }
}

// One payment per completion: the pending reward goes back to NONE, so a second completion
// notice pays nothing.
void GameController::payChallengeReward(int shownAmount) {
  // Comes before the store is looked up, so the pending reward is dropped even when there is no
  // store to pay into.
  AdRewardsManager::inst()->CURRENT_AD_REWARD = CurrentAdReward::NONE;
  ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return;
  progress->addCoins(ChallangeReward);  // the HUD redraws on the store's Changed
  startRoutine(instantiateRewardPopupAndSetAmount(shownAmount));
  save(*progress);
}

// _watchedAd stays set, so a skipped continue ad still uses up the run's one continue.
void GameController::RewardedAdSkippedHandler() {
  log::info("Rewarded ad was skipped. The user should NOT be rewarded.");
  if (AdRewardsManager* manager = AdRewardsManager::inst()) manager->CURRENT_AD_REWARD = CurrentAdReward::NONE;
}

void GameController::zmenskin() {
  if (!developmentMode) return;
  ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return;
  // Skin ids run from 1 to pocetSkinu and wrap around: with 5 skins, 4 is followed by 5 and 5 by
  // 1.
  progress->setActiveSkin(progress->activeSkinId < pocetSkinu ? progress->activeSkinId + 1 : 1);
  // Saved before the restart is raised, so the choice is already stored when the scene goes.
  save(*progress);
  if (rc::GameEvents* hub = GameEvents.get()) hub->GameRestart.invoke();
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
  // Also read through sceneChanging(), which makes PowerupShop refuse purchases during the delay.
  // It is not cleared here; the next scene's controller starts with false.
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

// Loads at once when called directly, without the loading picture, the delay or the single-change
// guard of changeScene.
void GameController::goToScene(int scene) { loadSceneReplacing(gameObject().world(), scene); }

}  // namespace rc
