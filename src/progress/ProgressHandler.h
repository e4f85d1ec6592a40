#pragma once
// ProgressHandler: everything the game remembers about the player, on one persistent store.
//
//   ProgressHandler* progress = ProgressHandler::inst();   // the live store
//   addSaturated(progress->coins, 5);                     // sums hold at the int's limits
//   SaveSystem::SaveProgress(*progress);                  // the caller saves after a lasting change
//   int price = progress->LootBoxPrice();                  // 500 + 50 per owned skin
//
// At awake the store claims `inst` (a later copy destroys its object at the end of the frame but
// still reads the save file and applies the saved quality level for itself), fills itself from the
// save file or with the new-player values, and applies `graphicQuality` to `quality`. Before its
// first frame it asks the cloud client to upload when cloud saving is on and a user is logged in.
// The HUD (its loading indicator and texts) and the cloud client reach the store from above: each
// registers itself through setHud/setCloud and removes itself with clearHud/clearCloud; the calls
// to either are skipped while none is registered.

#include <cstdint>
#include <string>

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

  /// 500 + 50 for every skin the live store owns.
  int LootBoxPrice() const;
  /// Appends an owned skin, duplicates included; the caller saves.
  void addID(int _id);
  /// Copies the eleven values that a snapshot replaces: everything but `ids`, `activeSkinId` and
  /// `boughtSkins`.
  void loadData(const ProgressData& data);

  /// The server sent its own snapshot (JSON text of a ProgressData). Adopted only when it is at
  /// most 64 KiB, one JSON object, and holds the eleven values with their types (values outside
  /// the game's limits are clamped, with a warning); then saved at once and the HUD refreshed.
  /// Otherwise handled as a server error.
  void CloudFetchData(const std::string& response);
  /// The server accepted the upload.
  void CloudUploadedData();
  /// The store request was refused with HTTP 401: the account is logged out.
  void CloudUnauthorized();
  /// Any other failure of the store request, `FROM` naming the endpoint.
  void CloudServerError(const std::string& FROM);

  /// The screen that shows the store's values; no reference outlives its clearHud.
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

 private:
  void fillFromSaveFile();
  void setLoading(bool shown);
  void refreshHud();

  // Registered from above and cleared in the registrant's onDestroy, so never dangling.
  ProgressHud* hud_ = nullptr;
  ProgressCloud* cloud_ = nullptr;
};

}  // namespace rc
