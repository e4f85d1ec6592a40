#pragma once
// muteSfxTxt: the effects mute button. Its label (the UI text on the object's first child)
// shows the saved flag every frame: "SOUND OFF" or "SOUND ON".
//
//   GameObject& button = canvas.addChild("MuteSfx");
//   auto& mute = button.addComponent<muteSfxTxt>();
//   button.addChild("Label").addComponent<Text>();
//   button.addComponent<Button>().onClick.attach(&mute, &muteSfxTxt::MuteSfx);

#include "platform/core/Component.h"

namespace rc {

class muteSfxTxt : public Component {
 public:
  /// Toggles the effects mute, then plays "click_1".
  void MuteSfx();

 protected:
  void update() override;
};

}  // namespace rc
