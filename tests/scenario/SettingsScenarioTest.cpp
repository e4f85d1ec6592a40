// The settings panel of the pause screen, driven by taps as a player would.

#include "GameSceneFixture.h"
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
  tap({540, 720});
  ASSERT_TRUE(shown("SettingsUI"));
  EXPECT_EQ(label("quality"), "Medium quality") << "a new player starts at level 1";
  EXPECT_EQ(label("automaticQuality"), "AUTO QUALITY: ON");
  EXPECT_EQ(findObject("fullscreen"), nullptr) << "no full screen without a window";

  tap({540, 1080});
  EXPECT_EQ(progress().graphicQuality, 2);
  EXPECT_EQ(label("quality"), "High quality");
  EXPECT_EQ(SaveSystem::LoadProgress()->graphicQuality, 2);

  tap({540, 910});
  EXPECT_EQ(label("automaticQuality"), "AUTO QUALITY: OFF");
  EXPECT_FALSE(PlayerSettings::inst()->automaticQuality());

  tap({540, 520});
  EXPECT_FALSE(shown("SettingsUI"));
  EXPECT_TRUE(shown("GameIsPauseUI"));

  // A new start reads the switch back and the tuning never starts.
  startWorld();
  EXPECT_FALSE(PlayerSettings::inst()->automaticQuality());
  step();
  EXPECT_EQ(world().findObjectOfType<AutomaticQuality>(), nullptr);
}

}  // namespace
}  // namespace rc::test
