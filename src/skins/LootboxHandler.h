#pragma once
// LootboxHandler: the lootbox screen's roll — pay, shake, win a random theme of the catalogue.
// A theme is drawn uniformly (skipping `disabledSkinId`) and kept only if the percentage roll of
// its rarity succeeds (Common always), else drawn again; so each theme comes with a chance in
// proportion to its weight: 1 for Common, the rarity's chance / 100 for the others. A theme the
// player owns already is a duplicate: the coins are spent and nothing is added, but from the third
// duplicate a player ever gets, every duplicate makes the next box a guaranteed new theme.
//
//   handler.openLootbox();                                      // the buy button
//   handler.startedRolling.attach(&ui, [] { ... });             // hide the buttons, shake the chest
//   handler.stoppedRolling.attach(&ui, [] { ... });             // 2 s after a new theme: show it
//   handler.stoppedRollingIsDuplicate.attach(&ui, [] { ... });  // 1 s after a duplicate
//
// The coins are paid and the result saved when the roll is booked, before the wait. A press while
// a roll is under way or its result is shown is ignored. Themes are catalogue entries of the
// persistent SkinHandler, which outlives the screen, so the pointers below stay valid.
//
// The game controller's particle flag for the celebration effect lives in the game flow above
// this folder: the scene sets it from `stoppedRolling`.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace rc {

class LootboxUI;
class Text;
struct WorldSkin;

class LootboxHandler : public Component {
 public:
  Handle<LootboxUI> lootboxUI;
  /// Ids of themes the lootbox never gives (and that do not count for ownAllSkins).
  std::vector<int> disabledSkinId;
  /// The theme just won, while it is shown (lootboxSkinSetLight takes its light).
  const WorldSkin* worldSkin = nullptr;
  /// Its showcase model, while shown.
  Handle<GameObject> worldPrefab;
  /// Percent chances of keeping a drawn theme of rarity 0..3 (set by the scene).
  int commonChance = 0;
  int rareChance = 0;
  int epicChance = 0;
  int legendaryChance = 0;
  Event startedRolling;
  Event stoppedRolling;
  Event stoppedRollingIsDuplicate;
  Handle<Text> BuyButtonText;
  Handle<Text> coinUI;
  /// The last theme won, new or duplicate.
  const WorldSkin* currentWonSkin = nullptr;

  /// The store's lootbox price: 500 + 50 for every owned-theme entry.
  int LootboxPrice() const;
  /// Buys and rolls one box (see the file comment).
  void openLootbox();
  /// One uniform draw from the catalogue, skipping disabled themes; nullptr when none can be drawn.
  const WorldSkin* rollSkin();
  /// Draws until a theme is kept: rollSkin, then the rarity's roll for anything but Common. Needs a
  /// theme that can be drawn and kept (openLootbox checks).
  const WorldSkin& drawKept();
  /// The percentage roll of a rarity: 0..99 below the rarity's chance.
  bool tryWinSkin(int rarity);
  /// Books a kept draw; false when the draw is a duplicate to roll again instead.
  bool won(const WorldSkin& skin);
  /// True when some owned-theme entry has this id.
  bool isDuplicate(int id) const;
  /// True when every catalogue theme that is not disabled is owned.
  bool ownAllSkins() const;
  /// Creates the showcase of `worldSkin` at the world origin and keeps it in `worldPrefab`.
  void createWonWorldPrefabAndSetText();
  /// Shows the loading picture and loads the game scene.
  void goBack();
  /// The chance, 0..1, of keeping a drawn theme of `rarity`.
  float weight(int rarity) const;

 protected:
  void start() override;
  void update() override;

 private:
  Routine stopRollingIn(float time);
  Routine stopRollingInIsDuplicate(float time);
  bool anyDrawable() const;
  bool anyNewDrawable() const;
  bool isDisabled(int id) const;
  void showCoins();

  bool leaving_ = false;
};

}  // namespace rc
