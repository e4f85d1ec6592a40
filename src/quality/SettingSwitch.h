#pragma once
// SettingSwitch: an on/off button of the settings panel. Each click flips the setting it is wired
// to and writes the state on the button's label; whenever the panel opens it shows the state as it is
// (a setting changed elsewhere, such as F11 for full screen, shows then).
//
//   auto& fullscreen = button.gameObject().addComponent<SettingSwitch>();
//   fullscreen.label = &buttonText;
//   fullscreen.onText = "FULL SCREEN: ON";
//   fullscreen.offText = "FULL SCREEN: OFF";
//   fullscreen.read = [] { return PlayerSettings::inst()->fullscreen(); };
//   fullscreen.write = [](bool on) { PlayerSettings::inst()->setFullscreen(on); };
//   button.onClick.attach(&fullscreen, &SettingSwitch::toggle);

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class SettingSwitch : public Component {
 public:
  Handle<Text> label;
  std::string onText;
  std::string offText;
  /// The setting's state now; without it the switch shows "off" and does nothing.
  std::function<bool()> read;
  std::function<void(bool)> write;

  /// Flips the setting and shows its new state.
  void toggle();

 protected:
  void onEnable() override { show(); }

 private:
  void show();
};

}  // namespace rc
