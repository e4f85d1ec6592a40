/*
 * Loads the player's choices from a preferences file on waking, then keeps the members and the
 * file in step. The getters read memory only, while each setter updates its member first and then
 * stores the value as text. Switches are stored as "on" or "off", volumes as decimals.
 */
#include "progress/PlayerSettings.h"

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"

#include <cstdlib>

namespace rc {
namespace {

// These keys are the names in the stored file; renaming one makes its saved value read as missing.
constexpr const char* kAutomaticQuality = "automaticQuality";
constexpr const char* kFullscreen = "fullscreen";
constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kSfxVolume = "sfxVolume";
constexpr const char* kAds = "ads";

bool readSwitch(const Preferences& file, const char* key, bool fallback) {
  // A missing key yields the fallback's own spelling, so it passes the check below without a
  // warning.
  const std::string value = file.getString(key, fallback ? "on" : "off");
  if (value == "on" || value == "off") return value == "on";
  log::warn("Settings: {} \"{}\" is neither \"on\" nor \"off\"; using \"{}\"", key, value,
            fallback ? "on" : "off");
  return fallback;
}

float readVolume(const Preferences& file, const char* key) {
  const std::string text = file.getString(key, "1");
  char* end = nullptr;
  const float volume = std::strtof(text.c_str(), &end);
  // Rejects empty text, trailing characters such as "0.8x", and out-of-range numbers such as
  // "1.5", which is not clamped. The negated range test also catches NaN, for which both
  // comparisons are false.
  if (end == text.c_str() || *end != '\0' || !(volume >= 0.0f && volume <= 1.0f)) {
    log::warn("Settings: {} \"{}\" is not a volume from 0 to 1; using full volume", key, text);
    return 1.0f;
  }
  return volume;
}

}  // namespace

// Defined here because destroying the unique_ptr needs the complete Preferences type, which the
// header only declares.
PlayerSettings::PlayerSettings() = default;
PlayerSettings::~PlayerSettings() = default;

void PlayerSettings::awake() {
  // Without the claim no file is opened: `file_` stays null and the setters change memory only.
  if (!claimPersistent()) return;
  file_ = std::make_unique<Preferences>(Preferences::Def{.file = DataFolder::path() / "settings.json"});
  automaticQuality_ = readSwitch(*file_, kAutomaticQuality, true);
  fullscreen_ = readSwitch(*file_, kFullscreen, false);
  musicVolume_ = readVolume(*file_, kMusicVolume);
  sfxVolume_ = readVolume(*file_, kSfxVolume);
  ads_ = readSwitch(*file_, kAds, true);
}

void PlayerSettings::setMusicVolume(float volume) {
  musicVolume_ = shareOrZero(volume);
  // The file keeps two decimals: 0.756 is stored as "0.76", while the member holds 0.756 until the
  // next load.
  if (file_) file_->setString(kMusicVolume, fmt::format("{:.2f}", musicVolume_));
}

void PlayerSettings::setSfxVolume(float volume) {
  sfxVolume_ = shareOrZero(volume);
  if (file_) file_->setString(kSfxVolume, fmt::format("{:.2f}", sfxVolume_));
}

void PlayerSettings::setAutomaticQuality(bool on) {
  automaticQuality_ = on;
  if (file_) file_->setString(kAutomaticQuality, on ? "on" : "off");
}

void PlayerSettings::setFullscreen(bool on) {
  fullscreen_ = on;
  if (file_) file_->setString(kFullscreen, on ? "on" : "off");
}

void PlayerSettings::setAds(bool on) {
  ads_ = on;
  if (file_) file_->setString(kAds, on ? "on" : "off");
}

}  // namespace rc
