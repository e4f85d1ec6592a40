/*
 * Equips a World with its engine systems, then registers the scene builders under their
 * SceneIndexes numbers. No scene is built here: each builder is a callback that fills the World it
 * is handed when it runs. The callbacks capture the audio pointer itself, null for a silent game,
 * and then the AudioSystem is left out too.
 */
#include "scenes/GameSetup.h"

#include <memory>

#include "platform/audio/AudioSystem.h"
#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/EventSystem.h"
#include "scenes/CollectionScene.h"
#include "scenes/FirstScene.h"
#include "scenes/GameAudio.h"
#include "scenes/GameScene.h"
#include "scenes/LootboxScene.h"
#include "scenes/PhysicsLayers.h"
#include "services/cloud/GameService.h"

namespace rc {

void setUpGameWorld(World& world, GameAudio* audio) {
  world.addSystem(std::make_unique<InputSystem>());
  world.addSystem(std::make_unique<EventSystem>());
  world.addSystem(std::make_unique<PhysicsWorld>(gamePhysics()));
  // The cloud calls: the HTTP worker and the leaderboard's game service that calls through it
  // (its replies hold no reference to the service, so either may go first).
  auto http = std::make_unique<HttpClient>();
  // The service is made while `http` still owns the client. Moving the unique_ptr into the World
  // later passes on ownership but leaves the HttpClient at its address, so the reference given
  // here stays valid.
  auto service = std::make_unique<GameService>(*http);
  world.addSystem(std::move(service));
  world.addSystem(std::move(http));
  if (audio) world.addSystem(std::make_unique<AudioSystem>(audio->mixer, &audio->sounds));
  world.registerScene(sceneIndex(SceneIndexes::FIRST), "FIRST", [audio](World& w) { buildFirstScene(w, audio); });
  world.registerScene(sceneIndex(SceneIndexes::GAME), "GAME", [audio](World& w) { buildGameScene(w, audio); });
  world.registerScene(sceneIndex(SceneIndexes::COLLECTION), "COLLECTION",
                      [audio](World& w) { buildCollectionScene(w, audio); });
  world.registerScene(sceneIndex(SceneIndexes::LOOTBOX), "LOOTBOX",
                      [audio](World& w) { buildLootboxScene(w, audio); });
}

int firstSceneIndex() { return sceneIndex(SceneIndexes::FIRST); }

}  // namespace rc
