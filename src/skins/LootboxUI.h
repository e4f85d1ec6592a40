#pragma once
// LootboxUI: shows and hides the parts of the lootbox screen through a roll — idle (the chest,
// buy and back), rolling (the buttons hidden while the chest shakes), the result (the won theme's
// name and rarity under its light, OK, and for a duplicate the "open another" group) — and back
// to idle. On the same object as the LootboxHandler.
//
//   ok.onClick.attach(&ui, &LootboxUI::resetShopState);
//   handler.startedRolling.attach(&ui, &LootboxUI::hideButtons);
//   handler.stoppedRolling.attach(&ui, [&ui] { ui.showButtonAfterRoll(false); });

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class LootboxHandler;
class Text;
class lootboxSkinSetLight;

class LootboxUI : public Component {
 public:
  /// The chest.
  Handle<GameObject> lootbox;
  Handle<GameObject> buyButton;
  Handle<GameObject> backButton;
  Handle<GameObject> okButton;
  Handle<Text> skinRarityText;
  Handle<Text> lootboxText;
  Handle<Text> ownEverythingText;
  Handle<lootboxSkinSetLight> light;
  /// The "open another" controls shown with a duplicate.
  Handle<GameObject> adGroup;
  Handle<GameObject> duplicateText;
  Handle<GameObject> loadingScreen;

  void hideLootbox();
  /// Hides the buy button, the back button and the ad group.
  void hideButtons();
  /// OK, the won theme's texts, and "win_2" with the duplicate text or "win_1" and "firework_2".
  void showButtonAfterRoll(bool duplicate);
  /// The light, the name and the rarity of the theme won.
  void setWonSkinTextAndRarity();
  /// OK: the won theme goes into use and the screen is idle again.
  void resetShopState();
  void showAdGroup();
  /// Another box straight away, at the usual price.
  void watchAdForLootbox();

 protected:
  void start() override;

 private:
  LootboxHandler* handler() const;
  void showOwnEverything(bool ownAll);
};

}  // namespace rc
