#include "progress/ProgressHandler.h"

#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "progress/ProgressCloud.h"
#include "progress/ProgressHud.h"
#include "progress/SaveSystem.h"

namespace rc {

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

void ProgressHandler::setHud(ProgressHud* hud) { hud_ = hud; }
void ProgressHandler::clearHud(ProgressHud* hud) {
  if (hud_ == hud) hud_ = nullptr;
}
void ProgressHandler::setCloud(ProgressCloud* cloud) { cloud_ = cloud; }
void ProgressHandler::clearCloud(ProgressCloud* cloud) {
  if (cloud_ == cloud) cloud_ = nullptr;
}

void ProgressHandler::setLoading(bool shown) {
  if (hud_) hud_->SetLoading(shown);
}

void ProgressHandler::refreshHud() {
  if (hud_) hud_->updateUI();
}

void ProgressHandler::start() {
  setLoading(true);
  if (cloud_ && cloud_->cloudSavingActive() && cloud_->HasApiToken()) {
    cloud_->TryStore();  // one of the four cloud callbacks hides the indicator
    return;
  }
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
  Result<ProgressData> data = ProgressData::fromSnapshot(response);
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
  if (cloud_) cloud_->TryLogout();
  setLoading(false);
  log::info("unauthorized");
}

void ProgressHandler::CloudServerError(const std::string& FROM) {
  setLoading(false);
  log::info("server error - {}", FROM);
}

}  // namespace rc
