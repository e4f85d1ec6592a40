#include "scenes/GameScene.h"

#include "game/coins/CoinManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameUIController.h"
#include "game/flow/PowerupEvents.h"
#include "game/flow/RunInputs.h"
#include "game/flow/TrainEvents.h"
#include "game/scenery/CameraAim.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "game/train/JumpArc.h"
#include "game/train/MoveCamera.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "quality/AutomaticQuality.h"
#include "services/ads/ServicesInitializer.h"
#include "scenes/AdCards.h"
#include "scenes/ChallengePanels.h"
#include "scenes/CoinSetup.h"
#include "scenes/GameAudio.h"
#include "scenes/GameCanvas.h"
#include "scenes/GamePopups.h"
#include "scenes/GameScenery.h"
#include "scenes/HandMadeTrack.h"
#include "scenes/PersistentObjects.h"
#include "scenes/PowerupButtons.h"
#include "scenes/SmallMovers.h"
#include "scenes/TrackSetup.h"
#include "scenes/TrackTemplates.h"

namespace rc {
namespace {

// Pieces the power-up jump covers, and how high the train is seen flying over each of them.
constexpr int kJumpPieces = 3;
constexpr float kJumpHeight = 1.0f;
// The camera stays this far along x from where the next piece will start: a little behind the
// start of the piece the train waits on, so the train stands low in the picture and the piece
// with its coins and barricade runs away up the screen. Its first pose looks down the first piece;
// from then on its holder frames each newest piece, or during a jump the piece the train flies
// over (CameraAim).
constexpr float kCameraXOffset = -4.2f;
constexpr Vec3 kCameraAt{GameDifficultyController::kDefaultPathLength + kCameraXOffset, 3.0f, -0.75f};
constexpr Vec3 kCameraLooksAt{0.65f, 0.0f, 0.0f};

// A challenge's tapping: every touch (down and up) sets the train moving at kChallengeSpeed, and
// the usual slow-down of 1 unit/s² stops it within 0.35 units, so only a brisk, steady tapping
// (about four taps a second or more) carries it the ~2.4 units to the coin in kChallengeTime
// seconds; two taps a second get it about two thirds of the way.
constexpr float kChallengeSpeed = 0.35f;
constexpr float kChallengeTime = 9.0f;

struct Scene {
  GameEvents* gameEvents;
  TrainEvents* trainEvents;
  PowerupEvents* powerupEvents;
  GameController* game;
  GameUIController* ui;
  GameDifficultyController* difficulty;
  TrainController* train;
};

GameObject& buildTrain(World& world, Scene& s) {
  GameObject& engine = world.createObject("Train");
  engine.transform().setPosition({0, 0, 0});
  GameObject& first = world.createObject("vagon");
  first.transform().setPosition({-0.4f, 0, 0});
  GameObject& second = world.createObject("vagon2");
  second.transform().setPosition({-0.8f, 0, 0});
  auto& train = engine.addComponent<TrainController>();
  train.vagon = &first;
  train.vagon2 = &second;
  train.v2Offset = 0.4f;
  train.GameController = s.game;
  train.GameEvents = s.gameEvents;
  train.TrainEvents = s.trainEvents;
  train.GameUIController = s.ui;
  train.GameDifficultyController = s.difficulty;
  train.challengeSpeed = kChallengeSpeed;
  train.challengeTime = kChallengeTime;
  train.ChallengePopUp = challengeInstructionPanel();
  // The bar's "CHARGE" label: a challenge's bar shows the time left instead.
  if (GameObject* hud = s.ui ? s.ui->GameIsRunningUI.get() : nullptr) {
    if (Transform* label = hud->transform().find("chargeHint")) train.chargeBarGreen = &label->gameObject();
  }
  s.train = &train;
  dressTrain(engine, first, second);
  auto& arc = engine.addComponent<JumpArc>();
  arc.height = kJumpHeight;
  for (GameObject* part : {&engine, &first, &second}) {
    if (Transform* look = part->transform().find("look")) arc.looks.push_back(&look->gameObject());
  }
  return engine;
}

// The camera glides along the line with the newest piece, looking down the piece from behind the
// waiting train and a little to its right, and pans and zooms to keep the whole piece in the
// picture; the sky, the sun and the far scenery come with it.
void buildCamera(World& world) {
  GameObject& holder = world.createObject("cameraHolder");
  holder.transform().setPosition(kCameraAt);
  holder.transform().lookAt(kCameraLooksAt);
  GameObject& camera = world.createObject("Main Camera");
  camera.transform().setPositionAndRotation(holder.transform().position(), holder.transform().rotation());
  // The aim first: it sets the follow's offset for each frame before the camera moves.
  holder.addComponent<CameraAim>().camera = &camera;
  auto& follow = camera.addComponent<MoveCamera>();
  follow.isCamera = true;
  follow.speed = 60;
  follow.xOffset = kCameraXOffset;
  follow.cameraHolder = &holder;
  addSky(world, camera, kCameraXOffset);
}

void addChallenges(GameController& game) {
  const Template reward = challengeRewardPopUp(game.ChallangeReward);
  game.ChallangeWoodPopUp = challengeOfferPanel(reward);
  game.ChallangeWoodPopUpEnd = challengeWonPanel(reward);
  game.ChallangeWoodPopUpEndDied = challengeFailedPanel(reward);
  game.taptap_animation = tapHint();
}

// The listeners of the run (the barricades attach their own).
void wireEvents(Scene& s) {
  GameEvents& g = *s.gameEvents;
  g.GameStarted.attach(s.game, &GameController::gameStarted);
  g.GameStarted.attach(s.ui, &GameUIController::gameStarted);
  g.GamePaused.attach(s.game, &GameController::gamePause);
  g.GamePaused.attach(s.ui, &GameUIController::gamePause);
  g.GameResumed.attach(s.game, &GameController::gameResume);
  g.GameResumed.attach(s.ui, &GameUIController::gameResume);
  g.GameOver.attach(s.game, &GameController::gameOver);
  g.GameOver.attach(s.ui, &GameUIController::gameOver);
  g.GameRestart.attach(s.game, &GameController::restartGame);
  g.UpdateUI.attach(s.ui, &GameUIController::updateUI);
  // A continue goes on from the stopped train as after a good stop, in a status that takes touches.
  g.GameContinued.attach(s.ui, &GameUIController::gameContinue);
  g.GameContinued.attach(s.game, &GameController::gameStarted);
  g.GameContinued.attach(s.train, &TrainController::showMustGoOn);

  TrainEvents& t = *s.trainEvents;
  // A crash stops the train and ends the run as a stop without a coin does.
  t.TrainCrashed.attach(s.train, &TrainController::StopTrain);
  t.TrainCrashed.attach(s.game, &GameController::gameOver);
  t.TrainCrashed.attach(s.ui, &GameUIController::gameOver);
  // The combo check of a finished piece: its coins are all counted when the train is sent on.
  t.FinishedLevel.attach(s.game, &GameController::Combo);

  TrainController* train = s.train;
  GameController* game = s.game;
  s.powerupEvents->JumpPowerup.attach(train, [train] { train->StartPowerUpJump(kJumpPieces); });
  // The jump holds the charging back; the train may be launched again once it has landed.
  t.TrainArrived.attach(game, [game] {
    const StatusMW status = game->GameStatus();
    if (!game->CanPlay() && status != StatusMW::GAMEOVER && status != StatusMW::GAMEPAUSE) game->canPlay();
  });
}

}  // namespace

GameSceneValues& gameSceneValues() {
  static GameSceneValues values;
  return values;
}

void buildGameScene(World& world, GameAudio* audio) {
  // Before anything draws a random number: a playback seeds the run here.
  RunInputs::runStarts();
  addPersistentObjects(world, audio);
  world.createObject("ServicesInitializer").addComponent<ServicesInitializer>();
  Scene s{};
  s.gameEvents = &world.createObject("GameEvents").addComponent<GameEvents>();
  s.trainEvents = &world.createObject("TrainEvents").addComponent<TrainEvents>();
  s.powerupEvents = &world.createObject("PowerupEvents").addComponent<PowerupEvents>();

  // The difficulty controller before the paths manager, which reads the piece length on creation.
  TrackObjects track = addTrack(
      world,
      [](GameDifficultyController& difficulty) {
        difficulty.levelSource = [] {
          const GameController* game = GameController::inst();
          return game ? game->Level() : 0;
        };
      },
      trackPieceTemplate(waypointTemplate(), [dummyRuns = gameSceneValues().dummyRuns](GameObject& root) {
        addRailsAndSleepers(root);
        if (dummyRuns) addDummyRun(root);
      }));
  track.paths->CantFinishPath.attach(track.paths, &PathsManager::replaceNewestPiece);
  GameObject& pathHolder = *track.pathsHolder;
  GameObject& levelHolder = *track.groundHolder;
  GameObject& level = world.createObject("level_m");
  dressStartGround(level);
  buildHandMadeTrack(level);

  GameObject& canvas = world.createObject("Canvas");
  s.game = &world.createObject("GameController").addComponent<GameController>();
  GameController& game = *s.game;
  // A development build (--dev) plays the scene in development mode, with its extra log lines.
  game.developmentMode = log::developmentBuild();
  game.GameEvents = s.gameEvents;
  game.levelPrefab = groundTileTemplate();
  game.levelHolder = &levelHolder;
  game.pathHolder = &pathHolder;
  game.canvasPrefab = &canvas;
  game.newHighscorePrefab = newBestPopUp();
  game.ComboPopUp = comboPopUp(false);
  game.ComboPopUpCoins = comboPopUp(true);
  game.RewardPopUpCoins = rewardPopUpCoins();
  game.CustomRewardPopUpCoins = customRewardPopUpCoins();
  addChallenges(game);
  game.DonatePopUp = donatePopUp();
  s.ui = &buildGameCanvas(canvas, game);
  s.difficulty = track.difficulty;
  game.CoinManager = &addCoinManager(world, game, *s.gameEvents, *track.difficulty);

  GameObject& engine = buildTrain(world, s);
  equipTrainForContacts(engine);
  addKnockZone(engine);
  addStartDecor(world, game.developmentMode);
  addPowerups(world, canvas.transform().find("Powerups")->gameObject(), engine, *s.powerupEvents);
  buildCamera(world);
  wireEvents(s);
  // It removes itself at once when the player switched the tuning off.
  if (gameSceneValues().automaticQuality) world.createObject("AutomaticQuality").addComponent<AutomaticQuality>();
}

}  // namespace rc
