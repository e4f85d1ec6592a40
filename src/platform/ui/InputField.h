#pragma once
// InputField: a one-line text box the player types into (the account forms).
//
//   auto& email = form.addChild("email").addComponent<InputField>();
//   email.placeholder = "E-mail";
//   email.characterLimit = 64;
//   password.password = true;                 // shown as "*****"
//   email.next = &password;                   // Tab goes on to the password, Shift+Tab comes back
//   InputField::typeText("a@b.cz");           // the window loop: SDL text input to the focused field
//   InputField::backspace();
//   InputField::moveCaret(-1);                 // Left; also deleteForward, home, end
//   password.onSubmit.attach(&helper, &LoginHelper::Login);   // Enter
//
// Text goes in at the caret, which the arrows, Home and End move; focusing a field puts the caret
// at its end. A pointer down on a field focuses it; a down anywhere else, submit() (the Enter key)
// or focusing another field ends its editing and raises its onEndEdit; submit() then raises the
// field's onSubmit. A field switched off or destroyed loses its focus quietly. One field at most
// has the focus, per process.

#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Color.h"
#include "platform/ui/UiElement.h"

namespace rc {

class InputField : public UiElement {
 public:
  InputField() : UiElement(Kind::InputField) {}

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
  /// Raised by submit() (the Enter key) after onEndEdit.
  Event onSubmit;
  /// The field Tab moves to (Shift+Tab moves to the field whose `next` this one is); none: Tab
  /// does nothing.
  Handle<InputField> next;

  /// True while this field receives the typed text.
  bool focused() const;
  /// `text` as it is shown: masked for a password field.
  std::string displayText() const;
  /// Gives this field the focus, ending the edit of the field that had it; the caret goes to the end.
  void focus();
  /// Replaces the text and puts the caret at its end.
  void setText(std::string value);
  /// The caret's place in characters (code points) from the start.
  std::size_t caret() const;

  /// Appends text to the focused field, dropping control characters and stopping at its limit.
  static void typeText(std::string_view utf8);
  /// Deletes the character before the caret of the focused field.
  static void backspace();
  /// Deletes the character after the caret.
  static void deleteForward();
  /// Moves the caret by `characters` (negative: to the left), stopping at the ends.
  static void moveCaret(int characters);
  static void home();
  static void end();
  /// Moves the focus along the `next` links (backwards: to the field whose `next` is the focused one).
  static void focusNext(bool backwards);
  /// Ends the edit of the focused field (raising its onEndEdit) and leaves no field focused.
  static void endEdit();
  /// endEdit, then the field's onSubmit (the Enter key).
  static void submit();
  /// The field that has the focus, or nullptr.
  static InputField* focusedField();

 protected:
  void onDisable() override;

 private:
  std::size_t caretBytes() const;

  std::size_t caret_ = 0;  // in bytes, at a character boundary
};

}  // namespace rc
