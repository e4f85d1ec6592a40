#pragma once
// InputField: a one-line text box the player types into (the account forms).
//
//   auto& email = form.addChild("email").addComponent<InputField>();
//   email.placeholder = "E-mail";
//   email.characterLimit = 64;
//   password.password = true;                 // shown as "*****"
//   InputField::typeText("a@b.cz");           // the window loop: SDL text input to the focused field
//   InputField::backspace();
//   cloud.TryLogin(email.text, password.text);
//
// A pointer down on a field focuses it; a down anywhere else, submit() (the Enter key) or
// focusing another field ends its editing and raises its onEndEdit. A field switched off or
// destroyed loses its focus quietly. One field at most has the focus, per process.

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiElement.h"

namespace rc {

class InputField : public UiElement {
 public:
  /// The typed text (UTF-8).
  std::string text;
  /// Shown, dimmed, while `text` is empty.
  std::string placeholder;
  /// Shows every character as '*'.
  bool password = false;
  /// The most characters (code points) `text` may hold; 0 for no limit.
  int characterLimit = 0;
  /// Glyph height in canvas units.
  float fontSize = 48.0f;
  /// Colour of the text (the placeholder is drawn dimmed).
  Color textColor = Color::kBlack;
  /// Background colour.
  Color color = Color::kWhite;
  /// Raised when the field loses the focus by a pointer down elsewhere, submit() or another
  /// field taking the focus.
  Event onEndEdit;

  /// True while this field receives the typed text.
  bool focused() const;
  /// `text` as it is shown: masked for a password field.
  std::string displayText() const;
  /// Gives this field the focus, ending the edit of the field that had it.
  void focus();

  /// Appends text to the focused field, dropping control characters and stopping at its limit.
  static void typeText(std::string_view utf8);
  /// Deletes the last character of the focused field.
  static void backspace();
  /// Ends the edit of the focused field (raising its onEndEdit) and leaves no field focused.
  static void submit();
  /// The field that has the focus, or nullptr.
  static InputField* focusedField();

 protected:
  void onDisable() override;
};

}  // namespace rc
