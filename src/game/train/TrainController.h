#pragma once
// TrainController: the player's train — an engine and two wagons moved along the track pieces
// by distance. Holding the finger swings a charge up and down; releasing launches the train with
// a speed that grows with the charge and falls at a fixed rate. At rest it checks, 0.33 s later,
// whether a coin was picked on the piece: then it rolls on to the end of the piece, else the run
// is over. It also runs the power-up jump and the challenge's tapping mode.

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "platform/math/TrackPath.h"

namespace rc {

class GameController;
class GameEvents;
class TrainEvents;
class GameDifficultyController;
class GameUIController;
class TrackPathHolder;
class Rigidbody;
class ParticleSystem;

class TrainController : public SceneSingleton<TrainController> {
 public:
  // Tuning (scene data may override).
  float chargingTime = 1.5f;
  float startingChargingTime = 0;
  float accSpeed = 2.8f;
  float decreaseSpeed = 1;
  float currentCharge = 0;
  float currentAcc = 0;
  float baseSpeed = 0.5f;
  float speed = 0;
  bool chargeToRight = true;
  /// The player holds the screen and the train charges (Czech: pressed).
  bool stisknuto = false;
  /// A launch is pending for the next physics step (Czech: released).
  bool pusteno = false;
  Handle<Rigidbody> rb;

  // Scene references.
  Handle<rc::GameController> GameController;
  Handle<rc::GameEvents> GameEvents;
  Handle<rc::TrainEvents> TrainEvents;
  Handle<rc::GameDifficultyController> GameDifficultyController;
  Handle<rc::GameUIController> GameUIController;
  Handle<GameObject> vagon;
  Handle<GameObject> vagon2;
  Handle<GameObject> dummy;

  EndOfPath _end = EndOfPath::Stop;
  float distanceTraveled = 0;
  float distanceTraveledVagony = 0;
  int PowerUpJump = 0;
  float vOffset = 0;
  /// Distance of the second wagon behind the first, along the wagons' path.
  float v2Offset = 0;
  Template particle_baricade_brake;
  bool challenge = false;
  float challengeSpeed = 0.2f;
  float challengeTime = 1;
  Template ChallengePopUp;
  bool prepChallenge = false;
  Handle<GameObject> chargeBarGreen;

  TrackPathHolder* Path() const { return _path.get(); }
  TrackPathHolder* PathVagony() const { return _pathVagony.get(); }
  bool Moving() const { return _moving; }
  bool GoingToPath() const { return _goingToPath; }
  bool WaitingForResult() const { return _waitingForResult; }

  /// The touch surface: true when the finger goes down, false when it is lifted.
  void moveInput(bool klik);
  /// Takes the paths manager's newest engine and wagon paths.
  void setPaths();
  void unsetPaths();
  /// Places the first wagon 0.4 behind the engine on the wagons' path.
  void setVagonBehindTrain();
  /// The crash: the train stops where it is.
  void StopTrain();
  /// A power-up jump over `pocet` pieces.
  void StartPowerUpJump(int pocet);
  void StartChallenge();
  /// Sends the train on to the end of its piece.
  void showMustGoOn();

 protected:
  void awake() override;
  void start() override;
  void fixedUpdate() override;

 private:
  Routine checkIfContinue();
  /// Half a second after the start, the clouds "oblacky" run five times as fast.
  Routine speedUpParticle();
  void Move();
  void stepJump();
  void stepRollOn();
  void stepChargeAndLaunch(rc::GameController& game);
  void stepMotion();
  void placeOnPaths();
  /// Clears the coins and lays the one challenge coin just in front of the barricade.
  void placeChallengeCoin();
  void setNormalsOfBothPaths();
  void generateNextLevel(bool makeCoins);

  Handle<TrackPathHolder> _path;
  Handle<TrackPathHolder> _pathVagony;
  Handle<ParticleSystem> ps;
  bool _moving = false;
  bool _goingToPath = false;
  bool _creatingLevelHelper = true;
  bool _waitingForResult = false;
};

}  // namespace rc
