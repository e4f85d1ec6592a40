#pragma once
// muteMusicTxt: the music mute button. Its label (the UI text on the object's first child)
// shows the saved flag every frame: "MUSIC OFF" or "MUSIC ON".
//
//   GameObject& button = canvas.addChild("MuteMusic");
//   auto& mute = button.addComponent<muteMusicTxt>();
//   button.addChild("Label").addComponent<Text>();
//   button.addComponent<Button>().onClick.attach(&mute, &muteMusicTxt::MuteMusic);

#include "platform/core/Component.h"

namespace rc {

class muteMusicTxt : public Component {
 public:
  /// Toggles the music mute, then plays "click_1".
  void MuteMusic();

 protected:
  void update() override;
};

}  // namespace rc
