/*
 * Holds the live progress: awake fills it from the save file, small setters change it, and a cloud
 * reply can replace its snapshot members. The setters raise Changed only when a value really
 * differs, and the counters stop at the largest int instead of wrapping. The HUD and the cloud
 * client are borrowed pointers that may be null. When start asks for an upload, the loading
 * indicator stays up until one of the Cloud callbacks hides it.
 */
#include "progress/ProgressHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/QualitySettings.h"
#include "progress/ProgressCloud.h"
#include "progress/ProgressHud.h"
#include "progress/SaveSystem.h"

namespace rc {
namespace {

constexpr std::int64_t kMaxInt = shared::kInt32Max;

// `value` + `amount` for a counter or a balance of at least 0, stopping at the largest int.
std::int32_t plus(std::int32_t value, std::int32_t amount) {
  // The sum is taken in 64 bits because it could overflow 32 before being limited: 2147483647 + 1
  // becomes 2147483648 and is cut back to 2147483647. There is no lower stop, so amounts must not
  // be negative.
  return static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(value) + amount, kMaxInt));
}

}  // namespace

void ProgressHandler::awake() {
  // A later copy still reads the save file and applies the quality level before it goes.
  claimPersistent();
  // The lists are emptied first because addID appends, and the starter skin must not land behind
  // older entries.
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
  // This copies only the members marked `inSnapshot`; the skins and the active skin are then taken
  // explicitly, whatever their mark.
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
  // Only the registered HUD can clear itself, so an old one going away after its successor
  // registered does not unhook the new one.
  if (hud_ == hud) hud_ = nullptr;
}
void ProgressHandler::setCloud(ProgressCloud* cloud) { cloud_ = cloud; }
void ProgressHandler::clearCloud(ProgressCloud* cloud) {
  if (cloud_ == cloud) cloud_ = nullptr;
}

void ProgressHandler::setLoading(bool shown) {
  if (hud_) hud_->SetLoading(shown);
}

// Stores before raising Changed, so listeners already see the new value; setting an equal value
// raises nothing.
template <class T>
void ProgressHandler::change(T& member, T value) {
  if (member == value) return;
  member = value;
  Changed.invoke();
}

void ProgressHandler::addCoins(std::int32_t amount) {
  if (amount < 0) {
    log::warn("Progress: {} coins cannot be earned; the balance stays {}", amount, coins);
    return;
  }
  change(coins, plus(coins, amount));
}

bool ProgressHandler::spendCoins(std::int32_t price) {
  // A price equal to the balance is allowed and leaves 0. A price of 0 succeeds without raising
  // Changed.
  if (price < 0 || price > coins) return false;
  change(coins, coins - price);
  return true;
}

bool ProgressHandler::setBest(std::int32_t level) {
  if (static_cast<float>(level) <= maxScore) return false;
  // The largest int is no float: the best stops at the largest whole float below it.
  const ProgressMember& best = shared::progressMember("maxScore");
  const float whole = static_cast<float>(std::clamp<std::int64_t>(level, best.lowest, best.highest));
  // Compared as doubles, since as a float the limit itself would round up and hide the excess.
  // With a highest of 2147483647, `whole` becomes 2147483648 and is stepped down to 2147483520.
  change(maxScore, static_cast<double>(whole) > static_cast<double>(best.highest) ? std::nextafter(whole, 0.0f) : whole);
  return true;
}

void ProgressHandler::ownSkin(std::int32_t id) {
  const bool owned = std::any_of(boughtSkins.begin(), boughtSkins.end(), [id](const BoughtSkins& s) { return s.id == id; });
  if (owned) return;
  addID(id);
  // addID appends without notifying, so Changed is raised here.
  Changed.invoke();
}

void ProgressHandler::setActiveSkin(std::int32_t id) { change(activeSkinId, id); }

void ProgressHandler::countActivity() { change(longetivityIndex, plus(longetivityIndex, 1)); }

void ProgressHandler::countLevelForAds() {
  // Comparing whole records lets three increments raise Changed once, and not at all when every
  // counter is already at its limit.
  const ProgressFields before = *this;
  games_since_reward_ad_1 = plus(games_since_reward_ad_1, 1);
  games_since_reward_ad_2 = plus(games_since_reward_ad_2, 1);
  games_since_reward_ad_3 = plus(games_since_reward_ad_3, 1);
  if (!(before == *this)) Changed.invoke();
}

void ProgressHandler::resetAdCounter(AdCounter counter) {
  switch (counter) {
    case AdCounter::CoinsOffer: return change(games_since_reward_ad_1, 0);
    case AdCounter::Interstitial: return change(games_since_reward_ad_2, 0);
    case AdCounter::ChallengeOffer: return change(games_since_reward_ad_3, 0);
  }
}

void ProgressHandler::countDuplicate() { change(duplicatesInRow, plus(duplicatesInRow, 1)); }

void ProgressHandler::addNoDuplicate() { change(nextNoDuplicates, plus(nextNoDuplicates, 1)); }

// At 0 the result of -1 is lifted back to 0, so nothing changes.
void ProgressHandler::useNoDuplicate() { change(nextNoDuplicates, std::max(nextNoDuplicates - 1, 0)); }

void ProgressHandler::setMuteMusic(bool muted) { change(muteMusic, muted); }

void ProgressHandler::setMuteSfx(bool muted) { change(muteSfx, muted); }

void ProgressHandler::setGraphicQuality(std::int32_t level) {
  const ProgressMember& range = shared::progressMember("graphicQuality");
  // An out-of-range level goes to the nearer end. The level is only stored here; awake is where it
  // is applied to `quality`.
  change(graphicQuality, static_cast<std::int32_t>(std::clamp<std::int64_t>(level, range.lowest, range.highest)));
}

// Saves asked for during a frame are written once, here in the next frame's update at the latest
// (SaveSystem coalesces them), and before the store goes.
void ProgressHandler::update() { SaveSystem::writePending(); }

void ProgressHandler::onDestroy() { SaveSystem::writePending(); }

void ProgressHandler::start() {
  setLoading(true);
  if (cloud_ && cloud_->cloudSavingActive() && cloud_->HasApiToken()) {
    cloud_->TryStore();  // one of the four cloud callbacks hides the indicator
    return;
  }
  setLoading(false);
}

int ProgressHandler::LootBoxPrice() const {
  // The skins are counted on the live store even when called on another copy, which is used only
  // if there is no live one. One skin gives 550, four give 700.
  const ProgressHandler* live = inst();
  return 500 + 50 * static_cast<int>((live ? live : this)->boughtSkins.size());
}

// Appends without looking for duplicates; ownSkin checks that first.
void ProgressHandler::addID(int _id) { boughtSkins.add(BoughtSkins{_id}); }

void ProgressHandler::loadData(const ProgressData& data) {
  visit([](const ProgressMember& m, auto& to, const auto& from) {
    // Unmarked members keep this device's values. Saving and notifying are left to the caller.
    if (m.inSnapshot) to = from;
  }, *this, data);
}

void ProgressHandler::CloudFetchData(const std::string& response) {
  // The reply is parsed completely before the store is touched, so a bad one changes nothing.
  Result<ProgressData> data = ProgressData::fromJson(response);
  if (!data) {
    // The next upload sends this device's progress again; the service keeps what either holds.
    log::warn("Cloud progress not adopted ({}); the progress on this device stays and is uploaded later",
              data.error());
    setLoading(false);
    return;
  }
  // Must be taken before loadData overwrites the members, or no difference could be seen below.
  const ProgressFields before = *this;
  loadData(data.value());
  SaveSystem::SaveProgress(*this);
  if (!(before == *this)) Changed.invoke();
  setLoading(false);
  log::info("fetch data");
}

void ProgressHandler::CloudUploadedData() {
  setLoading(false);
  log::info("uploaded data");
}

void ProgressHandler::CloudUnauthorized() {
  // With the token forgotten, the next start finds none and skips the upload.
  if (cloud_) cloud_->TryLogout();
  setLoading(false);
  log::info("unauthorized");
}

void ProgressHandler::CloudServerError(const std::string& FROM) {
  setLoading(false);
  log::info("server error - {}", FROM);
}

}  // namespace rc
