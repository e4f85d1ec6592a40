/*
 * Handles the buttons of the bottom bar. The three GoTo methods share change, which shows the
 * loading picture and starts the routine that waits and ends in goToScene. ChangeSkin stays
 * outside that path and hands the request to the game controller.
 */
#include "game/flow/DolniMenu.h"

#include "audio/SoundNames.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneChange.h"
#include "audio/Sounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneIndexes.h"

namespace rc {

void DolniMenu::GoToGame() { change(sceneIndex(SceneIndexes::GAME)); }
void DolniMenu::GoToCollection() { change(sceneIndex(SceneIndexes::COLLECTION)); }
void DolniMenu::GoToLootbox() { change(sceneIndex(SceneIndexes::LOOTBOX)); }

void DolniMenu::ChangeSkin() {
  if (GameController* game = GameController::inst()) game->zmenskin();
  playSound(sound::kClick);
}

void DolniMenu::change(int scene) {
  if (changing_) return;
  // Nothing here clears it again, so this bar accepts a single change.
  changing_ = true;
  if (GameObject* loading = loadingScreen.get()) loading->setActive(true);
  startRoutine(waitForScene(scene));
  playSound(sound::kClick);
}

Routine DolniMenu::waitForScene(int scene) {
  co_await WaitForSeconds{kSceneChangeDelay};
  goToScene(scene);
}

void DolniMenu::goToScene(int scene) { loadSceneReplacing(gameObject().world(), scene); }

}  // namespace rc
