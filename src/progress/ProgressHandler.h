#pragma once
// ProgressHandler: everything the game remembers about the player, on one persistent store.
//
//   ProgressHandler* progress = ProgressHandler::inst();   // the live store
//   progress->addCoins(5);                                 // held at the int's end, raises Changed
//   if (!progress->spendCoins(price)) refuse();            // nothing changes when short
//   SaveSystem::SaveProgress(*progress);                  // the caller saves after a lasting change
//   progress->Changed.attach(this, &Hud::updateUI);         // readers redraw on every change
//   int price = progress->LootBoxPrice();                  // 500 + 50 per owned skin
//
// The members are read directly, and changed only through the operations below: each keeps its
// member in the shared table's range (sums saturate, a purchase the balance cannot pay is refused)
// and raises `Changed` once when it changed something, so no caller does the arithmetic or the
// redraw itself.
//
// At awake the store claims `inst` (a later copy destroys its object at the end of the frame but
// still reads the save file and applies the saved quality level for itself), fills itself from the
// save file or with the new-player values, and applies `graphicQuality` to `quality`. Before its
// first frame it asks the cloud client to upload when cloud saving is on and a user is logged in.
// The HUD's loading indicator and the cloud client reach the store from above: each registers
// itself through setHud/setCloud and removes itself with clearHud/clearCloud; the calls to either
// are skipped while none is registered. The texts that show the values listen to `Changed`.

#include <cstdint>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "progress/ProgressData.h"
#include "progress/ProgressFields.h"

namespace rc {

class ProgressCloud;
class ProgressHud;
class QualitySettings;

// The fourteen saved members are the ProgressFields base (declared once for the store, the save
// file and its JSON form); a new player's quality level is 1.
class ProgressHandler : public PersistentSingleton<ProgressHandler>, public ProgressFields {
 public:
  ProgressHandler() { graphicQuality = 1; }

  /// Set by the quality screen: true exactly when the chosen level is not 0. Never saved.
  bool particle = true;

  /// Scene data: the platform's quality settings that the saved level is applied to at awake
  /// (owned by the application and outliving the scene); none in headless tests.
  QualitySettings* quality = nullptr;

  /// Raised once by every operation that changed a member, and when a fetched snapshot is adopted.
  Event Changed;

  /// 500 + 50 for every skin the live store owns.
  int LootBoxPrice() const;
  /// Appends an owned skin, duplicates included; the caller saves.
  void addID(int _id);

  /// Adds earned coins (a negative amount is a programmer error and adds nothing); the balance
  /// stops at the largest int.
  void addCoins(std::int32_t amount);
  /// Pays `price` when the balance covers it; false, and nothing changes, when it does not (or
  /// the price is negative).
  bool spendCoins(std::int32_t price);
  /// Raises the best level to `level` when it is higher; true when it did.
  bool setBest(std::int32_t level);
  /// Owns the skin `id` (as addID, once per id: a skin already owned is not added again).
  void ownSkin(std::int32_t id);
  /// The skin worn from the next scene on.
  void setActiveSkin(std::int32_t id);
  /// One more coin picked or level reached (`longetivityIndex`).
  void countActivity();
  /// One more level played for each of the three ad pacing counters.
  void countLevelForAds();
  /// Which pacing counter an offer or an ad resets.
  enum class AdCounter { CoinsOffer, Interstitial, ChallengeOffer };
  void resetAdCounter(AdCounter counter);
  /// The lootbox gave a duplicate (`duplicatesInRow` + 1).
  void countDuplicate();
  /// One more coming lootbox win that must not be a duplicate (`nextNoDuplicates` + 1).
  void addNoDuplicate();
  /// A guaranteed-new win was used (`nextNoDuplicates` − 1, never below 0).
  void useNoDuplicate();
  void setMuteMusic(bool muted);
  void setMuteSfx(bool muted);
  /// The chosen quality level, brought into the range of levels.
  void setGraphicQuality(std::int32_t level);
  /// Copies the eleven values that a snapshot replaces: everything but `ids`, `activeSkinId` and
  /// `boughtSkins`.
  void loadData(const ProgressData& data);

  /// The server sent its own snapshot (JSON text of a ProgressData). Adopted only when it is a
  /// whole snapshot in range (shared/ProgressJson.h); then saved at once and `Changed` raised.
  /// Otherwise one warning, and the progress on this device stays, to be uploaded again later.
  void CloudFetchData(const std::string& response);
  /// The server accepted the upload.
  void CloudUploadedData();
  /// The store request was refused with HTTP 401: the account is logged out.
  void CloudUnauthorized();
  /// Any other failure of the store request, `FROM` naming the endpoint.
  void CloudServerError(const std::string& FROM);

  /// The screen that shows the loading indicator; no reference outlives its clearHud.
  void setHud(ProgressHud* hud);
  /// Forgets `hud` if it is the one registered (a later HUD may have replaced it).
  void clearHud(ProgressHud* hud);
  /// The cloud client the store uploads through; no reference outlives its clearCloud.
  void setCloud(ProgressCloud* cloud);
  /// Forgets `cloud` if it is the one registered.
  void clearCloud(ProgressCloud* cloud);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  void fillFromSaveFile();
  void setLoading(bool shown);
  // Sets `member` to `value`, raising Changed when that changed it.
  template <class T>
  void change(T& member, T value);

  // Registered from above and cleared in the registrant's onDestroy, so never dangling.
  ProgressHud* hud_ = nullptr;
  ProgressCloud* cloud_ = nullptr;
};

}  // namespace rc
