/*
 * Destroys the old controller before requesting the load, and only when the game scene is the
 * target.
 */
#include "game/flow/SceneChange.h"

#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"

namespace rc {

void loadSceneReplacing(World& world, int scene) {
  if (scene == sceneIndex(SceneIndexes::GAME)) {
    if (GameObject* controller = world.find("GameController")) world.destroy(*controller);
  }
  world.loadSceneAsync(scene);
}

}  // namespace rc
