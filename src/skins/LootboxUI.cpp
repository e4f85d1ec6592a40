/*
 * Drives the lootbox screen between idle, rolling and result by switching objects on and off and
 * filling texts from the LootboxHandler on the same object. hideButtons clears the way for a roll,
 * showButtonAfterRoll presents its outcome, and resetShopState removes the result and restores the
 * idle screen. The texts read the handler's `worldSkin`, while the theme put into use comes from
 * its `currentWonSkin`. Handles that are empty are skipped.
 */
#include "skins/LootboxUI.h"

#include "audio/SoundNames.h"
#include "audio/Sounds.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "skins/LootboxHandler.h"
#include "skins/RarityLabel.h"
#include "skins/WorldSkin.h"
#include "skins/lootboxSkinSetLight.h"

namespace rc {
namespace {

void show(const Handle<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}

// A Text is a component, so its whole object is switched, which hides everything else on that
// object too.
void show(const Handle<Text>& text, bool shown) {
  if (Text* t = text.get()) t->gameObject().setActive(shown);
}

}  // namespace

LootboxHandler* LootboxUI::handler() const { return gameObject().getComponent<LootboxHandler>(); }

void LootboxUI::start() {
  if (LootboxHandler* h = handler(); h && h->ownAllSkins()) showOwnEverything(true);
}

void LootboxUI::showOwnEverything(bool ownAll) {
  show(buyButton, !ownAll);
  show(ownEverythingText, ownAll);
}

void LootboxUI::hideLootbox() { show(lootbox, false); }

void LootboxUI::hideButtons() {
  show(buyButton, false);
  show(backButton, false);
  show(adGroup, false);
}

void LootboxUI::showButtonAfterRoll(bool duplicate) {
  show(okButton, true);
  setWonSkinTextAndRarity();
  if (duplicate) {
    playSound(sound::kWinOwned);
    show(duplicateText, true);
  } else {
    playSound(sound::kWin);
    playSound(sound::kFirework);
  }
}

void LootboxUI::setWonSkinTextAndRarity() {
  const LootboxHandler* h = handler();
  const WorldSkin* skin = h ? h->worldSkin : nullptr;
  // Without a theme to show, the texts keep their old content and are not switched on.
  if (!skin) return;
  if (lootboxSkinSetLight* lamp = light.get()) lamp->setLightBySkin(skin);
  if (Text* name = lootboxText.get()) name->text = skin->name;
  if (Text* rarity = skinRarityText.get()) {
    const RarityLabel label = rarityLabel(skin->rarity);
    rarity->text = label.text;
    rarity->color = label.colour;
    rarity->backdrop = label.plate;
  }
  show(skinRarityText, true);
  show(lootboxText, true);
}

void LootboxUI::showAdGroup() {
  setWonSkinTextAndRarity();
  show(duplicateText, true);
  show(adGroup, true);
}

void LootboxUI::resetShopState() {
  LootboxHandler* h = handler();
  playSound(sound::kConfirm);
  // The won theme is worn from the next game scene on; the store's next save keeps it.
  ProgressHandler* progress = ProgressHandler::inst();
  // `currentWonSkin` is set for a duplicate as well, so OK after a duplicate also puts that theme
  // into use.
  if (progress && h && h->currentWonSkin) progress->setActiveSkin(h->currentWonSkin->id);
  showOwnEverything(h && h->ownAllSkins());
  // The roll hid the way out with the buy button; the idle screen has both again.
  show(backButton, true);
  show(okButton, false);
  show(lootboxText, false);
  show(skinRarityText, false);
  show(adGroup, false);
  show(duplicateText, false);
  if (h) {
    // The handle is the way to the model, so the model is destroyed before the handle is cleared.
    if (GameObject* model = h->worldPrefab.get()) destroy(*model);
    h->worldPrefab.reset();
  }
  show(lootbox, true);
  if (lootboxSkinSetLight* lamp = light.get()) lamp->setDefaultLight();
}

void LootboxUI::watchAdForLootbox() {
  // The old result must go first, because openLootbox ignores a call while a result is shown.
  resetShopState();
  if (LootboxHandler* h = handler()) h->openLootbox();
}

}  // namespace rc
