/*
 * Writes the label only when its text differs, so calling this every frame does not assign the
 * same string again.
 */
#include "audio/MuteLabel.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace rc {

void writeMuteLabel(GameObject& button, std::string_view text) {
  if (button.transform().childCount() == 0) return;
  Text* label = button.transform().child(0)->gameObject().getComponent<Text>();
  if (label && label->text != text) label->text = text;
}

}  // namespace rc
