#include "progress/ProgressHandler.h"

#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "progress/SaveSystem.h"

#include "game/flow/GameUIController.h"

// The cloud client is a part of the game this program may be built without; then the store goes
// on without it, as it does when its `inst` is empty.
#if __has_include("services/cloud/CloudHandler.h")
#include "services/cloud/CloudHandler.h"
#define RC_HAS_CLOUD 1
#endif

namespace rc {
namespace {

void setLoading(bool shown) {
  if (GameUIController* ui = GameUIController::inst()) ui->SetLoading(shown);
}

void refreshHud() {
  if (GameUIController* ui = GameUIController::inst()) ui->updateUI();
}

}  // namespace

void ProgressHandler::awake() {
  // A later copy still reads the save file and applies the quality level before it goes.
  claimPersistent();
  ids = {};
  boughtSkins = {};
  fillFromSaveFile();
  if (quality) quality->setLevel(graphicQuality, true);
}

void ProgressHandler::fillFromSaveFile() {
  std::optional<ProgressData> record = SaveSystem::LoadProgress();
  if (!record) {
    log::info("data je null");
    addID(1);
    activeSkinId = 1;
    log::info("AKTUALNI SKIN: {}", 1);
    return;
  }
  loadData(*record);
  if (!record->boughtSkins.empty()) {
    boughtSkins = std::move(record->boughtSkins);
  } else {
    addID(1);  // the starter skin
  }
  activeSkinId = record->activeSkinId;
  log::info("MAX SCORE: {}", maxScore);
  log::info("aktivni skin:{}", activeSkinId);
}

void ProgressHandler::start() {
  setLoading(true);
#ifdef RC_HAS_CLOUD
  if (CloudHandler* cloud = CloudHandler::inst(); cloud && cloud->cloudSavingActive && cloud->HasApiToken()) {
    cloud->TryStore();  // one of the four cloud callbacks hides the indicator
    return;
  }
#endif
  setLoading(false);
}

int ProgressHandler::LootBoxPrice() const {
  const ProgressHandler* live = inst();
  return 500 + 50 * static_cast<int>((live ? live : this)->boughtSkins.size());
}

void ProgressHandler::addID(int _id) { boughtSkins.add(BoughtSkins{_id}); }

void ProgressHandler::loadData(const ProgressData& data) {
  visit([](const ProgressMember& m, auto& to, const auto& from) {
    if (m.inSnapshot) to = from;
  }, *this, data);
}

void ProgressHandler::CloudFetchData(const std::string& response) {
  serial::Result<ProgressData> data = ProgressData::fromSnapshot(response);
  if (!data) {
    log::warn("Cloud progress not adopted: {}; keeping the progress on this device", data.error());
    CloudServerError("the fetched progress");
    return;
  }
  for (const std::string& change : data.value().clampToLimits()) log::warn("Cloud progress: {}", change);
  loadData(data.value());
  SaveSystem::SaveProgress(*this);
  refreshHud();
  setLoading(false);
  log::info("fetch data");
}

void ProgressHandler::CloudUploadedData() {
  setLoading(false);
  log::info("uploaded data");
}

void ProgressHandler::CloudUnauthorized() {
#ifdef RC_HAS_CLOUD
  if (CloudHandler* cloud = CloudHandler::inst()) cloud->TryLogout();
#endif
  setLoading(false);
  log::info("unauthorized");
}

void ProgressHandler::CloudServerError(const std::string& FROM) {
  setLoading(false);
  log::info("server error - {}", FROM);
}

}  // namespace rc
