#pragma once
// qualitySettings: the quality button. Each click cycles Low (0), Medium (1), High (2), Low; the
// level is applied with all its settings, kept in the saved progress and written on the label.
// A level above High (only the automatic tuning reaches those) goes to Low, so the button never
// leaves the levels that exist.
//
//   auto& button = panel.addChild("quality").addComponent<Button>();
//   auto& cycle = button.gameObject().addComponent<qualitySettings>();
//   cycle.btn = &label;                                   // the button's Text
//   button.onClick.attach(&cycle, &qualitySettings::changeQuality);
//
// Works on the presets of the live progress store (`ProgressHandler::quality`); without them the
// button keeps the saved level and label in step and nothing else.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class Text;

class qualitySettings : public Component {
 public:
  /// The button's label.
  Handle<Text> btn;

  void changeQuality();
  /// Writes "Low quality", "Medium quality" or "High quality" for `quality`; other levels leave
  /// the label as it is.
  void setText();
  /// The level shown on the button.
  int shownLevel() const { return quality; }

 protected:
  void start() override;

 private:
  int quality = 0;
};

}  // namespace rc
