/*
 * The button methods differ only in the scene index they hand to one shared loader.
 */
#include "game/flow/MenuHelper.h"

#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"

namespace rc {

void MenuHelper::goToShop() { load(sceneIndex(SceneIndexes::COLLECTION)); }
void MenuHelper::goToLootbox() { load(sceneIndex(SceneIndexes::LOOTBOX)); }
void MenuHelper::goToGameScene() { load(sceneIndex(SceneIndexes::GAME)); }

void MenuHelper::load(int scene) {
  // An unset picture is skipped and the scene still loads.
  if (GameObject* loading = loadingScreen.get()) loading->setActive(true);
  gameObject().world().loadSceneAsync(scene);
}

}  // namespace rc
