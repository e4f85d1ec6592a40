#pragma once
// The shared part of the two mute buttons: writing the state into the label on the button's
// first child.
//
//   writeMuteLabel(gameObject(), progress->muteMusic ? "MUSIC OFF" : "MUSIC ON");

#include <string_view>

namespace rc {

class GameObject;

/// Sets the text of the UI text on `button`'s first child; does nothing when there is none.
void writeMuteLabel(GameObject& button, std::string_view text);

}  // namespace rc
