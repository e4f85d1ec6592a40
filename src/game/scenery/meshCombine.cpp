/*
 * Ted() reads the level once and hands it by value through the delayed routine to MeshniTo(), so a
 * level change during the wait does not alter the shift.
 */
#include "game/scenery/meshCombine.h"

#include "game/flow/GameController.h"
#include "game/scenery/MeshMerge.h"
#include "game/track/GameDifficultyController.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace rc {
namespace {

// Seconds between the drawer's last segment and the merge.
constexpr float kMergeDelay = 2.0f;

}  // namespace

void meshCombine::Ted() {
  const GameController* game = GameController::inst();
  startRoutine(MeshniToZaVterinu(game ? static_cast<float>(game->Level()) : 0.0f));
}

Routine meshCombine::MeshniToZaVterinu(float lvl) {
  co_await WaitForSeconds{kMergeDelay};
  MeshniTo(lvl);
}

void meshCombine::MeshniTo(float lvl) {
  mergeMeshesInto(gameObject()).castShadows = false;
  const float x = transform().position().x;
  // With x = 10 and level 2 the holder lands at 10 - 2.5 * 2 = 5, with y and z at 0.
  if (x != 0) transform().setPosition({x - GameDifficultyController::kDefaultPathLength * lvl, 0, 0});
}

void meshCombine::cancelMerge() {
  stopAllRoutines();
  clearMergedMesh(gameObject());
}

}  // namespace rc
