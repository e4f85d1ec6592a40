/*
 * Drives the train from fixedUpdate() through charging, launch, coasting, the roll to the end of a
 * piece and the power-up jump. Outside a challenge, moveInput() only sets flags, which a later
 * physics step turns into charge or a launch. Every moving mode goes through Move(), which
 * advances separate distances for the engine and the wagons. On arrival both distances restart at
 * zero, the paths are taken afresh from the manager, and _creatingLevelHelper is set so that the
 * next advance asks for one more level.
 */
#include "game/train/TrainController.h"

#include "audio/SoundNames.h"
#include "game/coins/CoinManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/GameUIController.h"
#include "game/flow/RunTrace.h"
#include "audio/Sounds.h"
#include "game/flow/TrainEvents.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/ChargeSwing.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "skins/SkinHandler.h"

namespace rc {
namespace {

// How much faster the clouds run in themes with an animated light.
constexpr float kCloudRush = 5.0f;

Vec3 closestPoint(const TrackPathHolder& holder, const Vec3& position) {
  return holder.pointAtDistance(holder.closestDistanceAlongPath(position), EndOfPath::Stop);
}

// A wagon runs on two axles this far before and behind its middle.
constexpr float kWagonAxle = 0.085f;

// Both axles stand on the wagons' path and the wagon points from the back one to the front one,
// as on real rails: on a tight bend its middle lies a little inside the curve, and neither end
// swings out over the ballast as it would if the middle sat on the path pointing along its tangent.
void placeWagon(Transform& wagon, const TrackPathHolder& path, float distance, EndOfPath end) {
  const Vec3 front = path.pointAtDistance(distance + kWagonAxle, end);
  const Vec3 back = path.pointAtDistance(distance - kWagonAxle, end);
  const Vec3 along = front - back;
  // The limit is a squared length: axle points closer than 0.0001 give no direction to look along,
  // so the wagon takes the path's own point and rotation instead.
  if (glm::dot(along, along) < 1e-8f) {
    wagon.setPosition(path.pointAtDistance(distance, end));
    wagon.setRotation(withoutRoll(path.rotationAtDistance(distance, end)));
    return;
  }
  wagon.setPosition(0.5f * (front + back));
  wagon.setRotation(withoutRoll(lookRotation(along)));
}

// Changes only the rotation, read at the path distance nearest to where the object stands, so the
// object must be placed first.
void faceAlong(Transform& t, const TrackPathHolder& holder) {
  t.setRotation(withoutRoll(holder.rotationAtDistance(holder.closestDistanceAlongPath(t.position()), EndOfPath::Stop)));
}

}  // namespace

void TrainController::awake() { claimInstance(); }

void TrainController::start() {
  // The clouds hurry by in themes with an animated light.
  if (const WorldSkin* skin = SkinHandler::activeSkin(); skin && skin->lightAnimator) startRoutine(speedUpParticle());
  // fixedUpdate() rewrites chargingTime from this saved value, so it has to be taken before the
  // first physics step.
  startingChargingTime = chargingTime;
  if (PathsManager* paths = PathsManager::inst()) {
    // The pieces must exist before setPaths() can take their paths, and placeOnPaths() does
    // nothing without those paths.
    paths->generateNextPath(false);
    paths->generateNextPath(true);
  }
  setPaths();
  placeOnPaths();
  rb = gameObject().getComponent<Rigidbody>();
  // Move() writes the transform directly, so the body is kinematic and physics forces don't move
  // it as well.
  if (Rigidbody* body = rb.get()) body->setKinematic(true);
}

Routine TrainController::speedUpParticle() {
  co_await WaitForSeconds{0.5f};
  GameObject* clouds = findObject("oblacky");
  ps = clouds ? clouds->getComponent<ParticleSystem>() : nullptr;
  if (ParticleSystem* system = ps.get()) system->setSimulationSpeed(kCloudRush);
}

void TrainController::placeOnPaths() {
  TrackPathHolder* path = _path.get();
  TrackPathHolder* wagons = _pathVagony.get();
  if (!path || !wagons) return;
  transform().setPosition(closestPoint(*path, transform().position()));
  if (GameObject* first = vagon.get()) {
    first->transform().setPosition(closestPoint(*wagons, first->transform().position()));
  }
  // Needs the engine already on its path, because the wagon's place is measured from the engine.
  // The wagons' distance is read back at the end, once the first wagon stands where it belongs.
  setVagonBehindTrain();
  // Standing along the track from the first frame, not only from the first launch on.
  faceAlong(transform(), *path);
  if (GameObject* second = vagon2.get()) {
    Transform& t = second->transform();
    placeWagon(t, *wagons, wagons->closestDistanceAlongPath(t.position()), EndOfPath::Stop);
  }
  if (GameObject* first = vagon.get()) {
    distanceTraveledVagony = wagons->closestDistanceAlongPath(first->transform().position());
  }
}

void TrainController::setPaths() {
  PathsManager* paths = PathsManager::inst();
  // Without a manager the train keeps the paths it already has.
  if (!paths) return;
  _path = paths->currentPath;
  _pathVagony = paths->currentPathVagony;
}

void TrainController::unsetPaths() {
  _path.reset();
  _pathVagony.reset();
}

void TrainController::setVagonBehindTrain() {
  TrackPathHolder* wagons = _pathVagony.get();
  GameObject* first = vagon.get();
  if (!wagons || !first) return;
  // The engine's position is projected onto the wagons' path, so the gap runs along the track and
  // not in a straight line. With d at 1.0 the wagon's middle is asked for at 0.6 and its axles at
  // 0.685 and 0.515.
  const float d = wagons->closestDistanceAlongPath(transform().position());
  placeWagon(first->transform(), *wagons, d - 0.4f, EndOfPath::Loop);
}

void TrainController::StopTrain() {
  // With _moving cleared, fixedUpdate() no longer reaches stepMotion(), so a crashed train coming
  // to rest starts no coin check.
  _moving = false;
  speed = 0;
}

// A positive count makes fixedUpdate() run stepJump() until the count is back at zero. Play is
// locked here so that touches can't charge the train in the air; stepJump() doesn't unlock it
// itself.
void TrainController::StartPowerUpJump(int pocet) {
  PowerUpJump = pocet;
  if (rc::GameController* g = rc::GameController::inst()) g->setCanPlay(false);
}

void TrainController::placeChallengeCoin() {
  CoinManager* coins = CoinManager::inst();
  if (!coins) return;
  coins->destroyCoins();
  PathsManager* paths = PathsManager::inst();
  // The coin goes on the manager's current path, which need not be the one the train still holds
  // in _path. The old coins are gone by now even if no new one can be laid.
  const TrackPathHolder* path = paths ? paths->currentPath.get() : nullptr;
  const rc::GameDifficultyController* difficulty = GameDifficultyController.get();
  if (!path || !difficulty) return;
  coins->makeCoin(*path, difficulty->currentTrackLength - 0.05f, CoinManager::kCoinLift, false, coins->hol.get());
}

void TrainController::StartChallenge() {
  if (challenge) return;
  rc::GameController* g = rc::GameController::inst();
  if (g && g->GameStatus() == StatusMW::GAMEMENU) {
    if (rc::GameEvents* hub = GameEvents.get()) hub->GameStarted.invoke();
  }
  placeChallengeCoin();
  if (g) g->spustCorutinu(ChallengePopUp);
  // Only prepares the challenge: the challenge flag stays as it is, so the countdown in
  // fixedUpdate() doesn't begin here. currentCharge is filled because it serves as the time left
  // during a challenge.
  prepChallenge = true;
  currentCharge = challengeTime;
  if (GameObject* green = chargeBarGreen.get()) destroy(*green);
}

void TrainController::Move() {
  TrackPathHolder* path = _path.get();
  TrackPathHolder* wagons = _pathVagony.get();
  if (!path || !wagons) return;
  // At speed 0.5 and a step of 0.02 s both distances grow by 0.01. They are kept apart because the
  // engine and the wagons follow different paths.
  const float step = speed * Time::deltaTime();
  distanceTraveled += step;
  transform().setPosition(path->pointAtDistance(distanceTraveled, _end));
  // The engine and the wagons never lean sideways: the path's roll is dropped.
  transform().setRotation(withoutRoll(path->rotationAtDistance(distanceTraveled, _end)));
  distanceTraveledVagony += step;
  if (GameObject* first = vagon.get()) placeWagon(first->transform(), *wagons, distanceTraveledVagony, _end);
  // Without its roll too: with the normals turned 45 degrees for the launch, the path's own
  // rotation would tilt the last wagon on its side.
  if (GameObject* second = vagon2.get()) {
    placeWagon(second->transform(), *wagons, distanceTraveledVagony - v2Offset, _end);
  }
}

void TrainController::generateNextLevel(bool makeCoins) {
  if (rc::GameController* g = GameController.get()) g->generateNextLevel(makeCoins);
  currentCharge = 0;
  currentAcc = 0;
  // Keeps this to one call per piece; the arrival code sets the flag again.
  _creatingLevelHelper = false;
}

void TrainController::fixedUpdate() {
  const float dt = Time::deltaTime();
  if (rc::GameDifficultyController* difficulty = GameDifficultyController.get()) {
    // Subtracting from the saved start value keeps the reduction from adding up over the steps:
    // 1.5 with an index of 0.3 gives 1.2 on every step.
    chargingTime = startingChargingTime - difficulty->gameSpeedIndex;
  }
  if (challenge) {
    // Here currentCharge is time left, not launch charge: with challengeTime 1, after 0.25 s the
    // bar shows 0.75.
    currentCharge -= dt;
    if (rc::GameUIController* u = GameUIController.get()) u->updateChargeBar(currentCharge / challengeTime);
    if (currentCharge <= 0) {
      challenge = false;
      if (rc::GameController* g = rc::GameController::inst()) g->challangeFailed();
      showMustGoOn();
    }
  } else if (rc::GameUIController* u = GameUIController.get()) {
    u->updateChargeBar(currentCharge / chargingTime);
  }
  // The jump comes first because it clears _moving and _goingToPath, so an earlier roll or launch
  // doesn't move the train a second time in this step. Charging comes before motion, so a launch
  // already moves the train in the step that starts it.
  if (PowerUpJump > 0) stepJump();
  if (_goingToPath) stepRollOn();
  rc::GameController* g = rc::GameController::inst();
  if (g && g->CanPlay()) stepChargeAndLaunch(*g);
  if (_moving) stepMotion();
}

void TrainController::stepJump() {
  _moving = false;
  _goingToPath = false;
  TrackPathHolder* path = _path.get();
  TrackPathHolder* wagons = _pathVagony.get();
  GameObject* first = vagon.get();
  if (!path || !wagons) return;
  // Landing sets this distance to zero although the wagon has just been placed behind the engine,
  // so it is read again from where the wagon really stands.
  if (first) distanceTraveledVagony = wagons->closestDistanceAlongPath(first->transform().position());
  speed = 2.3f;
  Move();
  if (_creatingLevelHelper) {
    // Only the last leg passes true: a jump over 3 pieces, begun with the flag set, passes false,
    // false, true.
    if (rc::GameController* g = rc::GameController::inst()) g->generateNextLevel(PowerUpJump < 2);
    currentCharge = 0;
    currentAcc = 0;
    _creatingLevelHelper = false;
  }
  if (path->closestTimeOnPath(transform().position()) >= 0.99f) {
    if (rc::GameController* g = GameController.get(); g && g->developmentMode) log::info("Finished");
    distanceTraveled = 0;
    PowerUpJump -= 1;
    // The new paths must be in place before the wagon is set behind the engine, since its position
    // is looked up on the wagons' path.
    setPaths();
    setVagonBehindTrain();
    distanceTraveledVagony = 0;
    _creatingLevelHelper = true;
    // Landings between the legs raise no event; listeners hear of one arrival per jump.
    if (PowerUpJump == 0) {
      RunTrace::record("TrainArrived");
      if (rc::TrainEvents* hub = TrainEvents.get()) hub->TrainArrived.invoke();
    }
  }
}

void TrainController::stepRollOn() {
  speed = 0.5f;
  Move();
  if (_creatingLevelHelper) generateNextLevel(true);
  TrackPathHolder* path = _path.get();
  if (!path || path->closestTimeOnPath(transform().position()) < 1.0f) return;
  if (rc::GameController* g = GameController.get(); g && g->developmentMode) log::info("Finished");
  RunTrace::record("TrainArrived");
  if (rc::TrainEvents* hub = TrainEvents.get()) hub->TrainArrived.invoke();
  speed = 0;
  _goingToPath = false;
  distanceTraveled = 0;
  setPaths();
  setVagonBehindTrain();
  distanceTraveledVagony = 0;
  _creatingLevelHelper = true;
  if (TrackPathHolder* next = _path.get()) {
    // Turns the engine into the new piece now, because it would otherwise keep the old heading
    // until the next Move().
    transform().setRotation(withoutRoll(next->rotationAtDistance(0.01f, _end)));
  }
}

void TrainController::setNormalsOfBothPaths() {
  if (TrackPathHolder* path = _path.get()) path->path().setNormalsAngle(45);
  if (TrackPathHolder* wagons = _pathVagony.get()) wagons->path().setNormalsAngle(45);
}

void TrainController::stepChargeAndLaunch(rc::GameController& g) {
  const float dt = Time::deltaTime();
  if (stisknuto) {
    if (g.GameStatus() == StatusMW::GAMEMENU) {
      RunTrace::record("GameStarted");
      if (rc::GameEvents* hub = GameEvents.get()) hub->GameStarted.invoke();
    }
    if (rc::GameUIController* u = GameUIController.get()) u->showRunningUI();
    setNormalsOfBothPaths();
    ChargeSwing swing{currentCharge, chargeToRight};
    swing.step(dt, chargingTime);
    currentCharge = swing.charge;
    chargeToRight = swing.rising;
  }
  if (pusteno) {
    setNormalsOfBothPaths();
    if (TrackPathHolder* wagons = _pathVagony.get(); wagons && vagon.get()) {
      // Arrival left this distance at zero, so the launch starts from the wagon's real place and
      // the wagon doesn't leap.
      distanceTraveledVagony = wagons->closestDistanceAlongPath(vagon.get()->transform().position());
    }
    // Blocks another charge during the run; showMustGoOn() allows play again.
    if (rc::GameController* referenced = GameController.get()) referenced->setCanPlay(false);
    // Half a charge, 0.75 of 1.5, gives 2.8 * 0.5 = 1.4, and with the base speed of 0.5 a launch
    // at 1.9. As the swing can pass its top by part of a step, the ratio can be slightly above 1.
    currentAcc = accSpeed * (currentCharge / chargingTime);
    pusteno = false;
    _moving = true;
    speed = currentAcc + baseSpeed;
    log::info("+++++++++pusteno");
    RunTrace::record("launch", speed);
  }
}

void TrainController::stepMotion() {
  Move();
  if (speed > 0) {
    speed -= decreaseSpeed * Time::deltaTime();
    return;
  }
  speed = 0;
  // _moving stays true at rest, so this point is reached on every step; the flag lets only one
  // check start. In a challenge, standing still between taps doesn't end the run.
  if (!_waitingForResult && !challenge) {
    RunTrace::record("rest");
    startRoutine(checkIfContinue());
    _waitingForResult = true;
  }
}

Routine TrainController::checkIfContinue() {
  co_await WaitForSeconds{0.33f};
  log::info("-----------checkuji-------------");
  rc::GameController* g = GameController.get();
  // A crash while the check waited has ended the run already: neither go on nor end it twice.
  if (g && g->GameStatus() == StatusMW::GAMEOVER) co_return;
  if (g && g->PickedCoin()) {
    showMustGoOn();
  } else {
    // _waitingForResult stays true on this way out, so the resting train starts no second check.
    RunTrace::record("GameOver");
    if (rc::GameEvents* hub = GameEvents.get()) hub->GameOver.invoke();
  }
}

void TrainController::showMustGoOn() {
  if (rc::GameController* g = GameController.get(); g && g->developmentMode) log::info("Pokracujeme");
  if (CoinManager* coins = CoinManager::inst()) coins->destroyCoins();
  _waitingForResult = false;
  _moving = false;
  // Hands the train to stepRollOn(). Play is allowed again below, but outside a challenge
  // moveInput() still refuses touches until the roll has ended and cleared this flag.
  _goingToPath = true;
  RunTrace::record("FinishedLevel");
  if (rc::TrainEvents* hub = TrainEvents.get()) hub->FinishedLevel.invoke();
  if (rc::GameController* g = rc::GameController::inst()) g->setCanPlay(true);
}

void TrainController::moveInput(bool klik) {
  rc::GameController* g = rc::GameController::inst();
  if (!g) return;
  const StatusMW status = g->GameStatus();
  if (status != StatusMW::GAMERUNNING && status != StatusMW::GAMEMENU) return;
  // In a challenge finger down and finger up both count, and each sets the speed back to
  // challengeSpeed.
  if (challenge) {
    _moving = true;
    speed = challengeSpeed;
    return;
  }
  if (klik) {
    if (!_moving && !_goingToPath && g->CanPlay()) stisknuto = true;
    return;
  }
  // A release counts only after an accepted press, so lifting a finger that went down while the
  // train was running launches nothing.
  if (!_moving && !_goingToPath && stisknuto && g->CanPlay()) {
    stisknuto = false;
    pusteno = true;
    RunTrace::record("release");
    playSound(sound::kRelease);
  }
}

}  // namespace rc
