#pragma once
// GameController: runs one game scene from the menu to game over — the level counter, the
// status, the permission to charge, the combo, the new-best bonus, the queued pop-ups and the
// scene changes. A restart reloads the scene, so every field starts from its default each run.

#include <string>

#include "game/flow/StatusMW.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"
#include "services/ads/AdRewardsGame.h"
#include "services/cloud/CloudGameLink.h"

namespace rc {

class AdService;
class GameEvents;
class CoinManager;

class GameController : public SceneSingleton<GameController>, public CloudGameLink, public AdRewardsGame {
 public:
  // Scene data.
  bool developmentMode = false;
  Template fpsCounter;
  Template changeSkinBtn;
  Handle<GameObject> btnsMenu;
  int pocetSkinu = 0;
  Handle<rc::GameEvents> GameEvents;
  /// The coin manager the smooth power-up lays the piece's coins anew with.
  Handle<rc::CoinManager> CoinManager;
  Template levelPrefab;
  Handle<GameObject> levelHolder;
  Handle<GameObject> pathHolder;
  Handle<GameObject> canvasPrefab;
  Template newHighscorePrefab;
  int ComboValue = 5;
  int ComboFrom = 3;
  bool challange = true;
  int ChallangeReward = 100;
  Template ChallangeWoodPopUp;
  Template ChallangeWoodPopUpEnd;
  Template ChallangeWoodPopUpEndDied;
  Template taptap_animation;
  Template ComboPopUp;
  Template ComboPopUpCoins;
  Template RewardPopUpCoins;
  Template CustomRewardPopUpCoins;
  Template DonatePopUp;

  // Run state.
  int PickedCoinNumber = 0;
  int ComboCounter = 0;
  int numberOfLevels = 3;
  bool animationFinished = false;
  bool ShowingPopup = false;
  /// Sleeper distance: the length of the previous piece left after its last sleeper.
  float prazec_vzdalenost = 0;

  /// Set by the lootbox when a roll ends and read by its particle effect; kept while no game
  /// scene exists, and false again once a new game scene's controller takes over.
  static inline bool LootBoxParticle = false;

  int Level() const { return _level; }
  void setLevel(int level) { _level = level; }
  bool CanPlay() const { return _canPlay; }
  void setCanPlay(bool canPlay) { _canPlay = canPlay; }
  bool PickedCoin() const { return _pickedCoin; }
  void setPickedCoin(bool picked) { _pickedCoin = picked; }
  bool WatchedAd() const { return _watchedAd; }
  GameObject* CurrentLevelPrefab() const { return _currentLevelPrefab.get(); }
  GameObject* OldLevelPrefab() const { return _oldLevelPrefab.get(); }
  StatusMW GameStatus() const { return _gameStatus; }
  void setGameStatus(StatusMW status) { _gameStatus = status; }
  StatusMW PreviousGameStatus() const { return _previousGameStatus; }
  /// True once a scene change has begun (the loading picture shows).
  bool sceneChanging() const { return sceneChangeStarted_; }

  /// One level further: counters, difficulty, the next piece and ground, trimming, new-best bonus.
  void generateNextLevel(bool _makeCoinsEtc);
  void generateMoreLevels(int pocet);
  void gameStarted();
  void gameOver();
  void gamePause();
  void gameResume();
  /// Lets the player charge again and plays "special_7".
  void canPlay();
  /// The combo check of one finished piece.
  void Combo();
  void challangeSuccess();
  void challangeFailed();
  /// Queues a pop-up panel (the name means "start routine").
  void spustCorutinu(const Template& popup);
  void instantiateRewardPopUp() override;
  void instantiateCustomCoinRewardPopup(int amount);
  void openDonatePopUp();
  void invokeRestart();
  void invokePause();
  void invokeResume();
  void invokeRewardCoinsPopup() {}
  /// The continue button: once per run, shows the continue advertisement when one is ready.
  void GameContinued();
  /// The ad service's events: pay the pending CONTINUE, DOUBLECHALLENGE or FAILEDCHALLENGE
  /// reward, or drop it on a skip; the pending reward is NONE afterwards.
  void RewardedAdCompletedHandler();
  void RewardedAdSkippedHandler();
  /// Development skin cycle.
  void zmenskin();
  void goToShop();
  void goToLootbox();
  void restartGame();
  void goToGameScene();
  void goToLeaderboards();
  void goToScene(int scene);

  /// Where queued panels appear: the centre of the canvas, halves rounded down.
  Vec3 screenCentre() const;

  /// After a login: the pause screen (which closes the account forms), unless the run is over.
  void cloudLoginSucceeded() override;
  /// Hides the syncing indicator.
  void cloudSyncEnded() override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Routine instantiatePopup(Template popup);
  Routine instantiateRewardPopupAndSetAmount(int amount);
  Routine waitForScene(int scene);
  void makeRunStartOffer();
  void offerCoins();
  void offerChallenge();
  void showInterstitialIfDue();
  void payChallengeReward(int shownAmount);
  void showChallengePanel(const Template& panel);
  AdService* ads() const;
  void changeScene(int scene);
  void setStatus(StatusMW status);
  void raiseUpdateUI();

  int _level = 0;
  bool _canPlay = false;
  bool _pickedCoin = false;
  bool _watchedAd = false;
  Handle<GameObject> _currentLevelPrefab;
  Handle<GameObject> _oldLevelPrefab;
  StatusMW _gameStatus = StatusMW::GAMEMENU;
  StatusMW _previousGameStatus = StatusMW::GAMEMENU;
  bool sceneChangeStarted_ = false;
};

}  // namespace rc
