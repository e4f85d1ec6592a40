#include "progress/ProgressHandler.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "progress/ProgressCloud.h"
#include "progress/ProgressHud.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

constexpr std::size_t kMaxSnapshotBytes = 64 * 1024;

// Why a fetched snapshot must not replace the local progress, or empty when it may. A snapshot
// that lacks a value would otherwise zero it (a reply "{}" would wipe coins and best score).
std::string snapshotFault(const std::string& response) {
  if (response.size() > kMaxSnapshotBytes) return "it is larger than 64 KiB";
  const auto json = nlohmann::json::parse(response, nullptr, false);
  if (json.is_discarded()) return "it is not valid JSON";
  if (!json.is_object()) return "it is not a JSON object";
  const auto field = [&](const char* key) -> const nlohmann::json* {
    const auto found = json.find(key);
    return found == json.end() ? nullptr : &*found;
  };
  const char* integers[] = {
      "coins",          "nextNoDuplicates",        "duplicatesInRow",         "longetivityIndex",
      "graphicQuality", "games_since_reward_ad_1", "games_since_reward_ad_2", "games_since_reward_ad_3"};
  for (const char* key : integers) {
    const nlohmann::json* value = field(key);
    if (!value) return std::string(key) + " is missing";
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                          : value->is_number_integer() && value->get<std::int64_t>() >= 0 &&
                                value->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) return std::string(key) + " is not an integer from 0 to 2147483647";
  }
  if (field("graphicQuality")->get<std::int64_t>() >= QualitySettings::kLevelCount) {
    return "graphicQuality is not an existing quality level";
  }
  const nlohmann::json* score = field("maxScore");
  if (!score) return "maxScore is missing";
  if (!score->is_number() || !std::isfinite(score->get<double>()) || score->get<double>() < 0 ||
      score->get<double>() > std::numeric_limits<float>::max()) {
    return "maxScore is not a finite number of at least 0";
  }
  for (const char* key : {"muteMusic", "muteSfx"}) {
    const nlohmann::json* value = field(key);
    if (!value) return std::string(key) + " is missing";
    if (!value->is_boolean()) return std::string(key) + " is not true or false";
  }
  return "";
}

}  // namespace

ProgressData::ProgressData(const ProgressHandler& progress)
    : maxScore(progress.maxScore),
      coins(progress.coins),
      ids(progress.ids),
      activeSkinId(progress.activeSkinId),
      boughtSkins(progress.boughtSkins),
      nextNoDuplicates(progress.nextNoDuplicates),
      duplicatesInRow(progress.duplicatesInRow),
      longetivityIndex(progress.longetivityIndex),
      muteMusic(progress.muteMusic),
      muteSfx(progress.muteSfx),
      graphicQuality(progress.graphicQuality),
      games_since_reward_ad_1(progress.games_since_reward_ad_1),
      games_since_reward_ad_2(progress.games_since_reward_ad_2),
      games_since_reward_ad_3(progress.games_since_reward_ad_3) {}

bool SaveSystem::SaveProgress(const ProgressHandler& progress) {
  return writeSaveFile(savePath(), ProgressData(progress));
}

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
  maxScore = data.maxScore;
  coins = data.coins;
  nextNoDuplicates = data.nextNoDuplicates;
  duplicatesInRow = data.duplicatesInRow;
  longetivityIndex = data.longetivityIndex;
  muteMusic = data.muteMusic;
  muteSfx = data.muteSfx;
  graphicQuality = data.graphicQuality;
  games_since_reward_ad_1 = data.games_since_reward_ad_1;
  games_since_reward_ad_2 = data.games_since_reward_ad_2;
  games_since_reward_ad_3 = data.games_since_reward_ad_3;
}

void ProgressHandler::CloudFetchData(const std::string& response) {
  std::string fault = snapshotFault(response);
  serial::Result<ProgressData> data =
      fault.empty() ? ProgressData::fromJson(response) : serial::Result<ProgressData>::failure(fault);
  if (!data) {
    log::warn("Cloud progress not adopted: {}; keeping the progress on this device", data.error());
    CloudServerError("the fetched progress");
    return;
  }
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
