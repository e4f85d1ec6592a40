#include "scenes/GameSetup.h"

#include <memory>

#include "game/flow/SceneIndexes.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScene.h"

namespace rc {

void setUpGameWorld(World& world) {
  world.addSystem(std::make_unique<InputSystem>());
  world.addSystem(std::make_unique<EventSystem>());
  world.addSystem(std::make_unique<PhysicsWorld>());
  world.registerScene(sceneIndex(SceneIndexes::GAME), "GAME", buildGameScene);
}

int firstSceneIndex() { return sceneIndex(SceneIndexes::GAME); }

}  // namespace rc
