#include "progress/PlayerSettings.h"

#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

namespace rc {
namespace {

constexpr const char* kAutomaticQuality = "automaticQuality";
constexpr const char* kFullscreen = "fullscreen";
constexpr const char* kAds = "ads";

bool readSwitch(const Preferences& file, const char* key, bool fallback) {
  const std::string value = file.getString(key, fallback ? "on" : "off");
  return value == "on" || (value != "off" && fallback);
}

}  // namespace

PlayerSettings::PlayerSettings() = default;
PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::awake() {
  if (!claimPersistent()) return;
  file_ = std::make_unique<Preferences>(Preferences::Def{.file = DataFolder::path() / "settings.json"});
  automaticQuality_ = readSwitch(*file_, kAutomaticQuality, true);
  fullscreen_ = readSwitch(*file_, kFullscreen, false);
  ads_ = readSwitch(*file_, kAds, true);
}

void PlayerSettings::setAutomaticQuality(bool on) {
  automaticQuality_ = on;
  if (file_) file_->setString(kAutomaticQuality, on ? "on" : "off");
}

void PlayerSettings::setFullscreen(bool on) {
  fullscreen_ = on;
  if (file_) file_->setString(kFullscreen, on ? "on" : "off");
}

}  // namespace rc
