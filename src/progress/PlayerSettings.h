#pragma once
// PlayerSettings: the desktop player's choices that the save file has no place for — automatic
// quality, full screen, the music and effects volumes, the ads — kept in "settings.json" in the
// data folder. A persistent singleton beside the progress store; every change is written at once.
//
//   PlayerSettings* settings = PlayerSettings::inst();
//   if (settings && settings->automaticQuality()) ...
//   settings->setAutomaticQuality(false);     // written to settings.json
//
// A missing or unusable file gives the defaults (automatic quality on, windowed, full volumes); a
// value that cannot be read is logged and replaced by its default. The file is read once when the
// singleton wakes.

#include <memory>

#include "platform/core/Singleton.h"

namespace rc {

class Preferences;

class PlayerSettings : public PersistentSingleton<PlayerSettings> {
 public:
  PlayerSettings();
  ~PlayerSettings() override;

  /// The quality level follows the measured frame rate after every load of the game scene.
  bool automaticQuality() const { return automaticQuality_; }
  void setAutomaticQuality(bool on);
  /// The window fills the screen.
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on);
  /// Volumes from 0 (silent) to 1 (full); the mute switches silence a group whatever its volume.
  float musicVolume() const { return musicVolume_; }
  void setMusicVolume(float volume);
  float sfxVolume() const { return sfxVolume_; }
  void setSfxVolume(float volume);
  /// The game's house ads are shown; off, nothing is offered or shown ("ads": "off" in the file).
  bool ads() const { return ads_; }
  void setAds(bool on);

 protected:
  void awake() override;

 private:
  std::unique_ptr<Preferences> file_;
  bool automaticQuality_ = true;
  bool fullscreen_ = false;
  float musicVolume_ = 1.0f;
  float sfxVolume_ = 1.0f;
  bool ads_ = true;
};

}  // namespace rc
