#pragma once
// A small game session for the audio tests: a data folder of its own, the progress store, an
// audio manager on a null-output mixer (whose own group levels are not 0, so a toggle that
// merely restores them is caught), and helpers to build the buttons and run frames.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/ui/Text.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "progress/TempDataFolder.h"

namespace rc::test {

inline constexpr double kFrame = 0.02;
inline constexpr float kMusicOwnLevel = -12.0f;
inline constexpr float kSfxOwnLevel = -6.0f;

/// A ready clip of silence, `seconds` long, at a low rate to stay small.
inline std::shared_ptr<AudioClip> silentClip(const std::string& name, double seconds) {
  constexpr int kRate = 1000;
  auto clip = std::make_shared<AudioClip>(AudioClipDef{
      .name = name, .sampleRate = kRate, .channels = 1, .frames = static_cast<std::size_t>(seconds * kRate)});
  clip->setSamples(std::vector<std::int16_t>(clip->frames()));
  return clip;
}

/// The table every session gets unless a test gives its own: the effects the buttons use.
inline std::vector<Sound> basicSounds() {
  return {{.name = "coin_1", .clip = silentClip("coin_1", 0.3)},
          {.name = "click_1", .clip = silentClip("click_1", 0.05)}};
}

class Session {
 public:
  Session() : mixer({.output = AudioOutput::Null, .musicVol = kMusicOwnLevel, .sfxVol = kSfxOwnLevel}) {
    world.addSystem(std::make_unique<AudioSystem>(mixer, nullptr));
  }

  ProgressHandler& createStore() {
    ProgressHandler* store = nullptr;
    world.instantiate(Template{"ProgressHandler",
                               [&](GameObject& root) { store = &root.addComponent<ProgressHandler>(); }});
    return *store;
  }

  AudioManager& createManager(std::vector<Sound> sounds = basicSounds()) {
    AudioManager* manager = nullptr;
    world.instantiate(Template{"AudioManager", [&](GameObject& root) {
                                 manager = &root.addComponent<AudioManager>();
                                 manager->audiomix = &mixer;
                                 manager->sounds = std::move(sounds);
                               }});
    return *manager;
  }

  /// A button object with component T and the label text on its first child.
  template <class T>
  std::pair<T*, Text*> createButton(const std::string& name) {
    T* button = nullptr;
    Text* label = nullptr;
    world.instantiate(Template{name, [&](GameObject& root) {
                                 button = &root.addComponent<T>();
                                 label = &root.addChild("Label").addComponent<Text>();
                               }});
    return {button, label};
  }

  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) world.advance(kFrame);
  }

  /// How many times the mixer started the sound.
  int plays(const std::string& name) const {
    int count = 0;
    for (const PlayRecord& record : mixer.played()) count += record.name == name;
    return count;
  }

  AudioMixer mixer;
  World world;
};

/// Each test has its own data folder (the save file lives there) and a seeded generator.
class AudioGame : public testing::Test {
 protected:
  void SetUp() override { Random::seed(7); }

  bool savedMuteMusic() const { return onDisk().muteMusic; }
  bool savedMuteSfx() const { return onDisk().muteSfx; }
  static ProgressData onDisk() {
    SaveSystem::waitForSaves();
    return SaveSystem::readSaveFile(SaveSystem::savePath()).value();
  }

  TempDataFolder data_;
  log::Capture log_;
};

}  // namespace rc::test
