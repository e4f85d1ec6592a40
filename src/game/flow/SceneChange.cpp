#include "game/flow/SceneChange.h"

#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"

namespace rc {

// The game scene's objects rely on its controller: once it is destroyed the old scene is
// replaced at the end of this frame, so it runs no frame without it. Other targets load in the
// background, the old scene playing on under the loading picture for a frame.
void loadSceneReplacing(World& world, int scene) {
  if (scene == sceneIndex(SceneIndexes::GAME)) {
    if (GameObject* controller = world.find("GameController")) {
      world.destroy(*controller);
      world.loadScene(scene);
      return;
    }
  }
  world.loadSceneAsync(scene);
}

}  // namespace rc
