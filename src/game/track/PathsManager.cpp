#include "game/track/PathsManager.h"

#include "game/Tags.h"
#include "game/coins/CoinManager.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/GeneratePathTrain.h"
#include "game/track/GeneratePathVagony.h"
#include "game/track/WaypointsOrganizer.h"
#include "game/track/getPaths.h"
#include "game/train/TrainController.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

float pathLength() { return GameDifficultyController::inst()->pathLength; }

}  // namespace

void PathsManager::awake() {
  if (const GameDifficultyController* difficulty = GameDifficultyController::inst()) {
    setDistance(-difficulty->pathLength);
  } else {
    log::warn("PathsManager: no GameDifficultyController in the scene; no track can be generated");
  }
  claimInstance();
}

void PathsManager::generateNextPath(bool _makeCoinsEtc) {
  if (!canGenerate()) return;
  setCurrentPathLength(pathLength());
  previousWaypoints = currentWaypoints;
  jointBeforeNewest_ = joint();
  replacements_ = 0;
  createPiece();
  setDistance(Distance() + pathLength());
  if (_makeCoinsEtc) placeCoins();
}

void PathsManager::generateNewPath(bool _makeCoinsEtc) {
  if (!canGenerate()) return;
  restoreJoint(jointBeforeNewest_);
  removeDummyRuns();
  clearCoins();
  setDistance(Distance() - pathLength());
  setCurrentPathLength(pathLength());
  if (GameObject* old = pt.get()) destroy(*old);
  createPiece();
  notifyTrain();
  setDistance(Distance() + pathLength());
  if (_makeCoinsEtc) placeCoins();
}

void PathsManager::replaceNewestPiece() {
  if (replacements_ >= maxReplacements) {
    if (log::developmentBuild()) log::info("PathsManager: piece kept after {} replacements", replacements_);
    return;
  }
  const TrainController* train = TrainController::inst();
  const bool underWay = train && train->Path() == currentPath.get() && (train->stisknuto || train->Moving());
  // A jump lays its pieces without coins and barricades and flies over them: a replacement would
  // give the piece ahead of the jumping train a barricade to crash into.
  const bool jumping = train && train->PowerUpJump > 0;
  if (underWay || jumping) {
    if (log::developmentBuild()) log::info("PathsManager: the piece under way is kept");
    return;
  }
  ++replacements_;
  generateNewPath(true);
}

void PathsManager::GenerateNextGround(const Template& groundTile, GameObject* groundHolder) {
  const float ahead = GroundDistance() - Distance();
  if (!(ahead < kGroundTileLength)) return;
  log::info("Generovani ground - ");
  log::info("{}", ahead);
  instantiate(groundTile, Vec3(GroundDistance() + kGroundTileLength / 2.0f, 0.0f, 0.0f), kIdentityRotation,
              groundHolder);
  setGroundDistance(GroundDistance() + kGroundTileLength);
}

bool PathsManager::canGenerate() const {
  const char* missing = !GameDifficultyController::inst() ? "GameDifficultyController"
                        : !path.isValid()                 ? "track-piece template"
                        : !pathsHolder.isValid()          ? "paths holder"
                                                          : nullptr;
  if (missing) log::warn("PathsManager: no {}; no track piece generated", missing);
  return missing == nullptr;
}

PathsManager::JointState PathsManager::joint() const {
  return {CurrentEndOffset(), helperWaypoints, firstWaypointOffset, offsetType};
}

void PathsManager::restoreJoint(const JointState& state) {
  setCurrentEndOffset(state.endOffset);
  helperWaypoints = state.helperWaypoints;
  firstWaypointOffset = state.firstWaypointOffset;
  offsetType = state.offsetType;
}

// Creates the piece at Distance (its waypoint builder lays the waypoints while it is created) and
// builds the engine's path over it and the wagons' path over the previous piece and it.
void PathsManager::createPiece() {
  GameObject* piece = instantiate(path, Vec3(Distance(), 0.0f, 0.0f), kIdentityRotation, pathsHolder.get());
  pt = piece;
  const getPaths* parts = piece ? piece->getComponent<getPaths>() : nullptr;
  const auto* organizer =
      parts && parts->Waypoints ? parts->Waypoints->getComponent<WaypointsOrganizer>() : nullptr;
  auto* train = parts && parts->PathTrain ? parts->PathTrain->getComponent<GeneratePathTrain>() : nullptr;
  auto* wagons = parts && parts->PathVagony ? parts->PathVagony->getComponent<GeneratePathVagony>() : nullptr;
  if (!organizer || !train || !wagons) {
    log::warn("PathsManager: the track piece '{}' lacks its waypoints or path parts; paths not built",
              path.name);
    return;
  }
  currentWaypoints = organizer->_waypoints;
  currentPath = train->generatePath(currentWaypoints);
  WaypointList both = previousWaypoints;
  both.insert(both.end(), currentWaypoints.begin(), currentWaypoints.end());
  currentPathVagony = wagons->generatePath(both);
}

void PathsManager::removeDummyRuns() {
  for (GameObject* dummy : findObjectsWithTag(tag::kDummyTrain)) destroy(*dummy);
}

// The coins and the barricade of the piece being replaced.
void PathsManager::clearCoins() {
  CoinManager* coins = CoinManager::inst();
  GameObject* holder = coins ? coins->hol.get() : nullptr;
  if (!holder) return;
  for (const auto& child : holder->children()) destroy(*child);
}

void PathsManager::placeCoins() {
  if (CoinManager* coins = CoinManager::inst()) coins->generateCoins();
}

// A train waiting for its launch takes the new paths at once; one on the move takes them when it
// arrives at the end of its piece.
void PathsManager::notifyTrain() {
  TrainController* train = TrainController::inst();
  if (train && !train->Moving() && !train->GoingToPath()) train->setPaths();
}

}  // namespace rc
