#include "app/AutoShopper.h"

#include <set>

#include "game/flow/GameController.h"
#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"
#include "progress/ProgressHandler.h"
#include "skins/LootboxHandler.h"
#include "skins/LootboxUI.h"

namespace rc {
namespace {

bool canPay() {
  const ProgressHandler* progress = ProgressHandler::inst();
  return progress && progress->coins >= progress->LootBoxPrice();
}

}  // namespace

int AutoShopper::themesOwned() {
  const ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return 0;
  std::set<int> ids;
  for (const BoughtSkins& s : progress->boughtSkins) ids.insert(s.id);
  return static_cast<int>(ids.size());
}

bool AutoShopper::wantsToShop() const { return !everythingOwned_ && canPay(); }

bool AutoShopper::visit(GameController& game) {
  if (!wantsToShop()) return false;
  game.goToLootbox();
  return true;
}

// One step of a visit: open a box when the screen is idle, OK when a result shows, back when
// nothing more can be bought. Rolls run on between the steps.
void AutoShopper::beforeFrame(World& world) {
  if (world.activeScene() != sceneIndex(SceneIndexes::LOOTBOX)) return;
  LootboxHandler* handler = world.findObjectOfType<LootboxHandler>();
  if (!handler || handler->routineCount() > 0) return;
  if (handler->worldPrefab.isValid()) {
    if (LootboxUI* ui = handler->lootboxUI.get()) ui->resetShopState();
    return;
  }
  everythingOwned_ = handler->ownAllSkins();
  if (!everythingOwned_ && canPay()) {
    handler->openLootbox();
    ++boxes_;
  } else {
    handler->goBack();
  }
}

}  // namespace rc
