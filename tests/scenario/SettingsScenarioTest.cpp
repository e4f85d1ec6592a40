// The settings panel of the pause screen, driven by taps as a player would.

#include <fstream>

#include "GameSceneFixture.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PlayerSettings.h"
#include "progress/SaveSystem.h"
#include "quality/AutomaticQuality.h"

namespace rc::test {
namespace {

class SettingsTest : public GameSceneTest {
 protected:
  /// A tap at a point of the 1080×1920 canvas.
  void tap(Vec2 at) {
    Input::pointerDown(at);
    Input::pointerUp(at);
    step();
  }
  bool shown(const char* name) {
    GameObject* object = findObject(name);
    return object && object->activeInHierarchy();
  }
  std::string label(const char* button) {
    GameObject* object = findObject(button);
    Text* text = object ? object->getComponentInChildren<Text>(true) : nullptr;
    return text ? text->text : "";
  }
};

TEST_F(SettingsTest, TheSettingsOpenFromThePauseScreenCycleTheQualityAndKeepTheSwitchForTheNextLoad) {
  tap({985, 1820});  // pause
  ASSERT_TRUE(shown("GameIsPauseUI"));
  EXPECT_FALSE(shown("SettingsUI"));
  tap({540, 1030});
  ASSERT_TRUE(shown("SettingsUI"));
  EXPECT_EQ(label("quality"), "Medium quality") << "a new player starts at level 1";
  EXPECT_EQ(label("automaticQuality"), "AUTO QUALITY: ON");
  EXPECT_EQ(findObject("fullscreen"), nullptr) << "no full screen without a window";

  tap({540, 1270});
  EXPECT_EQ(progress().graphicQuality, 2);
  EXPECT_EQ(label("quality"), "High quality");
  EXPECT_EQ(SaveSystem::LoadProgress()->graphicQuality, 2);

  tap({540, 1070});
  EXPECT_EQ(label("automaticQuality"), "AUTO QUALITY: OFF");
  EXPECT_FALSE(PlayerSettings::inst()->automaticQuality());

  tap({540, 270});
  EXPECT_FALSE(shown("SettingsUI"));
  EXPECT_TRUE(shown("GameIsPauseUI"));

  // A new start reads the switch back and the tuning never starts.
  startWorld();
  EXPECT_FALSE(PlayerSettings::inst()->automaticQuality());
  step();
  EXPECT_EQ(world().findObjectOfType<AutomaticQuality>(), nullptr);
}

// settings.json edited by hand: each value that cannot be read goes back to its own default.
TEST_F(SettingsTest, OneUnreadableValueInTheSettingsFileResetsOnlyThatValue) {
  std::ofstream(DataFolder::path() / "settings.json")
      << R"({"sfxVolume": "0.3", "automaticQuality": "off", "fullscreen": true, "musicVolume": "loud"})";
  log::Capture capture;
  startWorld();
  const PlayerSettings& settings = *PlayerSettings::inst();
  EXPECT_FLOAT_EQ(settings.sfxVolume(), 0.3f);
  EXPECT_FALSE(settings.automaticQuality());
  EXPECT_FALSE(settings.fullscreen()) << "true is not \"on\": the default";
  EXPECT_FLOAT_EQ(settings.musicVolume(), 1.0f);
  EXPECT_TRUE(capture.contains("\"fullscreen\""));
  EXPECT_TRUE(capture.contains("musicVolume"));
  EXPECT_FALSE(capture.contains("sfxVolume")) << "only the unreadable values are reported";
}

// The window's quality presets in a headless game: each start opens at the saved level, as the
// window game does, and the automatic tuning (on by default) works on them.
class QualityPresetsTest : public SettingsTest {
 protected:
  void SetUp() override {
    Input::reset();
    startWithPresets();
  }
  void startWithPresets() {
    buildWorld();
    presets_.setLevel(progress().graphicQuality, true);
    progress().quality = &presets_;
    step();
  }
  void openSettings() {
    tap({985, 1820});
    tap({540, 1030});
  }
  bool tuning() { return world().findObjectOfType<AutomaticQuality>() != nullptr; }
  QualitySettings presets_;
};

// A headless frame is 50 frames a second, above the tuning's upper limit: every 10 seconds it
// steps the level up, a level the button cannot name.
TEST_F(QualityPresetsTest, TheLineBesideTheButtonNamesTheLevelInUseAndTheSwitchStopsTheTuningForGood) {
  step(2 * 10 * kStepsPerSecond + 5);
  ASSERT_EQ(presets_.level(), 3) << "two steps up from a new player's Medium";
  openSettings();
  step();
  EXPECT_EQ(label("quality"), "Medium quality") << "the button keeps its label above High";
  EXPECT_EQ(label("qualityInUse"), "In use: Very High \u00b7 automatic");

  tap({540, 1070});  // automatic quality off
  step();
  EXPECT_FALSE(tuning());
  EXPECT_EQ(label("qualityInUse"), "In use: Very High");
  tap({540, 1270});  // above High the button goes to Low
  EXPECT_EQ(label("quality"), "Low quality");
  step();
  EXPECT_EQ(label("qualityInUse"), "In use: Low");
  tap({540, 270});   // back
  tap({540, 1210});  // resume
  step(4 * 10 * kStepsPerSecond);
  EXPECT_EQ(presets_.level(), 0) << "nothing tunes the level any more";
  EXPECT_EQ(SaveSystem::LoadProgress()->graphicQuality, 0);

  startWithPresets();
  EXPECT_EQ(presets_.level(), 0);
  EXPECT_FALSE(tuning());
  step(2 * 10 * kStepsPerSecond);
  EXPECT_EQ(SaveSystem::LoadProgress()->graphicQuality, 0) << "Low picked by hand stays saved";
  openSettings();
  step();
  EXPECT_EQ(label("qualityInUse"), "In use: Low");
}

// The music track runs from x 220 to 620 at y 760, its mute switch right of it; the effects
// row is at y 600.
TEST_F(SettingsTest, TheVolumeSlidersFollowTheFingerAreHeardAtOnceAndKeptForTheNextStart) {
  startWorldWithSound();
  tap({985, 1820});
  tap({540, 1030});
  ASSERT_TRUE(shown("SettingsUI"));
  auto volume = [this](AudioGroup group) { return audio_->mixer.groupVolume(group); };

  Input::pointerDown({260, 760});  // a tenth of the way
  step();
  EXPECT_NEAR(PlayerSettings::inst()->musicVolume(), 0.1f, 1e-4);
  EXPECT_NEAR(volume(AudioGroup::Music), 0.1f, 1e-4);
  Input::pointerMove({1000, 700});  // held: past the right end, over the mute switch
  step();
  EXPECT_FLOAT_EQ(PlayerSettings::inst()->musicVolume(), 1.0f);
  Input::pointerMove({420, 700});
  step();
  Input::pointerUp({420, 700});
  step();
  EXPECT_FLOAT_EQ(PlayerSettings::inst()->musicVolume(), 0.5f);
  EXPECT_FLOAT_EQ(volume(AudioGroup::Music), 0.5f);
  EXPECT_FLOAT_EQ(volume(AudioGroup::Sfx), 1.0f) << "the effects keep their volume";
  EXPECT_FALSE(progress().muteMusic) << "nothing under the panel was pressed";

  tap({220, 600});
  EXPECT_FLOAT_EQ(volume(AudioGroup::Sfx), 0.0f) << "the left end is silence";

  startWorldWithSound();
  EXPECT_FLOAT_EQ(volume(AudioGroup::Music), 0.5f);
  EXPECT_FLOAT_EQ(volume(AudioGroup::Sfx), 0.0f);
  tap({985, 1820});
  tap({540, 1030});
  tap({760, 760});
  EXPECT_TRUE(progress().muteMusic) << "the mute switch beside the slider";
  EXPECT_FLOAT_EQ(*audio_->mixer.getFloat("musicVol"), -80.0f);
  tap({760, 760});
  EXPECT_FLOAT_EQ(*audio_->mixer.getFloat("musicVol"), 0.0f);
  EXPECT_FLOAT_EQ(volume(AudioGroup::Music), 0.5f) << "a mute and back keeps the player's volume";
}

}  // namespace
}  // namespace rc::test
