/*
 * Flips a setting through two callbacks, then reads it back, so the label shows the state the
 * setter really left.
 */
#include "quality/SettingSwitch.h"

#include "platform/ui/Text.h"

namespace rc {

void SettingSwitch::toggle() {
  if (!read || !write) return;
  write(!read());
  show();
}

void SettingSwitch::show() {
  if (Text* text = label.get()) text->text = read && read() ? onText : offText;
}

}  // namespace rc
