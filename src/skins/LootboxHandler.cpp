/*
 * Sells and draws lootboxes: a press picks a theme at random, charges for it, books it in the
 * progress and announces it after a delay. openLootbox loops over drawKept, which filters
 * rollSkin's picks by rarity, and won, which either books the result or asks for another draw.
 * worldSkin carries the win on to createWonWorldPrefabAndSetText. The draw loops end only if some
 * theme can be both drawn and kept, so that is checked before they are entered.
 */
#include "skins/LootboxHandler.h"

#include <algorithm>
#include <string>

#include "audio/SoundNames.h"
#include "audio/Sounds.h"
#include "platform/core/SceneIndexes.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "skins/LootboxUI.h"
#include "skins/SkinHandler.h"

namespace rc {
namespace {

// Returned by reference because currentWonSkin and worldSkin keep pointers into this vector; they
// hold only while SkinHandler's list is neither resized nor replaced.
const std::vector<WorldSkin>& catalogue() {
  static const std::vector<WorldSkin> none;
  const SkinHandler* skins = SkinHandler::inst();
  return skins ? skins->skins : none;
}

}  // namespace

int LootboxHandler::LootboxPrice() const {
  const ProgressHandler* progress = ProgressHandler::inst();
  return progress ? progress->LootBoxPrice() : 0;
}

void LootboxHandler::start() {
  showCoins();
  if (ProgressHandler* progress = ProgressHandler::inst()) progress->Changed.attach(this, &LootboxHandler::showCoins);
  if (Text* price = BuyButtonText.get()) price->text = std::to_string(LootboxPrice());
}

void LootboxHandler::update() {
  if (Text* price = BuyButtonText.get()) price->text = std::to_string(LootboxPrice());
}

void LootboxHandler::showCoins() {
  const ProgressHandler* progress = ProgressHandler::inst();
  if (Text* coins = coinUI.get(); coins && progress) coins->text = std::to_string(progress->coins);
}

bool LootboxHandler::isDisabled(int id) const {
  return std::find(disabledSkinId.begin(), disabledSkinId.end(), id) != disabledSkinId.end();
}

// The two checks below only ask whether this is above zero. It has to agree with drawKept and
// tryWinSkin: a positive weight for a rarity they always turn down could let the draw loop
// forever.
float LootboxHandler::weight(int rarity) const {
  const auto share = [](int chance) { return std::clamp(chance, 0, 100) / 100.0f; };
  switch (rarity) {
    case 0:
      return 1.0f;  // the opening loop keeps a Common draw without a roll
    case 1:
      return share(rareChance);
    case 2:
      return share(epicChance);
    case 3:
      return share(legendaryChance);
    default:
      return 0.0f;
  }
}

// Drawing ends only if some theme that can be drawn also can be kept.
bool LootboxHandler::anyDrawable() const {
  return std::any_of(catalogue().begin(), catalogue().end(),
                     [this](const WorldSkin& s) { return !isDisabled(s.id) && weight(s.rarity) > 0; });
}

// A roll restarted for a duplicate ends only if some theme not owned can be drawn and kept.
bool LootboxHandler::anyNewDrawable() const {
  // Stricter than asking whether a theme is missing: if the only one not owned is Legendary and
  // legendaryChance is 0, ownAllSkins() and this are both false, and won() books the duplicate.
  return std::any_of(catalogue().begin(), catalogue().end(), [this](const WorldSkin& s) {
    return !isDisabled(s.id) && !isDuplicate(s.id) && weight(s.rarity) > 0;
  });
}

void LootboxHandler::openLootbox() {
  ProgressHandler* progress = ProgressHandler::inst();
  if (!progress || leaving_) return;
  // A running routine is an announcement still waiting, a valid worldPrefab a prize still in the
  // scene; another roll would replace worldSkin underneath it.
  if (routineCount() > 0 || worldPrefab.isValid()) {
    log::info("Lootbox: a roll is under way; the press is ignored");
    return;
  }
  if (!anyDrawable()) {
    log::warn("Lootbox: the catalogue has no theme the lootbox can give; nothing is charged");
    return;
  }
  // A duplicate drawn while the next box is guaranteed new starts the roll over, as often as it
  // takes; nothing is paid for the discarded draws.
  for (;;) {
    if (progress->coins < LootboxPrice()) {
      if (Text* price = BuyButtonText.get()) price->text = "NOT ENOUGH COINS";
      playSound(sound::kDenied);
      return;
    }
    playSound(sound::kChest);
    startedRolling.invoke();
    if (won(drawKept())) return;
  }
}

// The caller must have passed anyDrawable(), since rollSkin() can return null and the result is
// dereferenced. A theme turned down leads to a fresh pick, so the odds are relative: with one
// Common and one Rare theme and rareChance 20, the weights 1 and 0.2 give 5/6 and 1/6.
const WorldSkin& LootboxHandler::drawKept() {
  const WorldSkin* skin = rollSkin();
  while (skin->rarity != 0 && !tryWinSkin(skin->rarity)) skin = rollSkin();
  return *skin;
}

// Picks evenly among the themes that are not disabled. all_of is also true for an empty catalogue,
// so the null return keeps both the index and the reroll loop below sound.
const WorldSkin* LootboxHandler::rollSkin() {
  const std::vector<WorldSkin>& skins = catalogue();
  if (std::all_of(skins.begin(), skins.end(), [this](const WorldSkin& s) { return isDisabled(s.id); })) {
    return nullptr;
  }
  const WorldSkin* skin = &skins[Random::range(0, static_cast<int>(skins.size()))];
  while (isDisabled(skin->id)) {
    log::info("+++ SKIN REROLL +++");
    skin = &skins[Random::range(0, static_cast<int>(skins.size()))];
  }
  return skin;
}

bool LootboxHandler::tryWinSkin(int rarity) {
  // Relies on range() leaving out its upper bound: a runs from 0 to 99, so a chance of 30 wins on
  // 30 of 100 values, 0 never and 100 always.
  const int a = Random::range(0, 100);
  log::info("Rollujeme {} o {}", a, rarity);
  switch (rarity) {
    case 0:
      return a < commonChance;
    case 1:
      return a < rareChance;
    case 2:
      return a < epicChance;
    case 3:
      if (a < legendaryChance) {
        log::info("vyhrali jsme legendarni {}", a);
        return true;
      }
      return false;
    default:
      return false;
  }
}

// False asks openLootbox for another draw and is returned before anything is paid or booked; true
// ends the press, even when nothing was won.
bool LootboxHandler::won(const WorldSkin& skin) {
  ProgressHandler* store = ProgressHandler::inst();
  if (!store) return true;
  ProgressHandler& progress = *store;
  const bool dup = isDuplicate(skin.id);
  // When no new theme could come out of a new draw, the duplicate is booked as if every theme
  // were owned; otherwise the restart would never end.
  if (progress.nextNoDuplicates >= 1 && !ownAllSkins() && dup && anyNewDrawable()) return false;
  if (!progress.spendCoins(LootboxPrice())) {
    log::warn("Lootbox: the balance no longer covers the price; nothing is won");
    return true;
  }
  currentWonSkin = &skin;
  worldSkin = &skin;
  if (dup) {
    progress.countDuplicate();
    if (progress.duplicatesInRow >= 3) progress.addNoDuplicate();
    SaveSystem::SaveProgress(progress);
    startRoutine(stopRollingInIsDuplicate(1));
    log::info("Blahopreji k nicemu, vyhral jsi duplikat");
  } else {
    progress.useNoDuplicate();
    progress.ownSkin(skin.id);
    // Saved before the two-second wait, so the paid theme does not depend on the announcement
    // being reached.
    SaveSystem::SaveProgress(progress);
    startRoutine(stopRollingIn(2));
  }
  return true;
}

Routine LootboxHandler::stopRollingIn(float time) {
  co_await WaitForSeconds{time};
  stoppedRolling.invoke();
}

Routine LootboxHandler::stopRollingInIsDuplicate(float time) {
  co_await WaitForSeconds{time};
  stoppedRollingIsDuplicate.invoke();
}

bool LootboxHandler::isDuplicate(int id) const {
  const ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) return false;
  const auto& owned = progress->boughtSkins;
  return std::any_of(owned.begin(), owned.end(), [id](const BoughtSkins& s) { return s.id == id; });
}

bool LootboxHandler::ownAllSkins() const {
  bool all = true;
  for (const WorldSkin& skin : catalogue()) {
    if (!isDisabled(skin.id) && !isDuplicate(skin.id)) all = false;
  }
  log::info("OWN ALL SKINS :{}", all ? "True" : "False");
  return all;
}

void LootboxHandler::createWonWorldPrefabAndSetText() {
  if (!worldSkin) return;
  worldPrefab = instantiate(worldSkin->shopPrefab, Vec3(0), kIdentityRotation);
}

void LootboxHandler::goBack() {
  if (leaving_) return;
  // Set before the asynchronous load, during which presses can still arrive: openLootbox() and a
  // second goBack() then return at once.
  leaving_ = true;
  if (LootboxUI* ui = lootboxUI.get()) {
    if (GameObject* loading = ui->loadingScreen.get()) loading->setActive(true);
  }
  gameObject().world().loadSceneAsync(sceneIndex(SceneIndexes::GAME));
}

}  // namespace rc
