/*
 * Edits UTF-8 text in whichever field one process-wide handle names; the static calls do nothing
 * when that field is gone or switched off. The caret is stored as a byte offset, while the limit,
 * the mask and caret moves count code points, so the helpers at the top translate between the two.
 * Typing, deleting and moving start from caretBytes(), which repairs an offset left stale by a
 * direct change of `text`. focus() and submit() go through endEdit(), which clears the focus
 * before it raises the event.
 */
#include "platform/ui/InputField.h"

namespace rc {
namespace {

Handle<InputField>& focusHandle() {
  static Handle<InputField> focus;
  return focus;
}

// Continuation bytes look like 10xxxxxx: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3 gives 0xC0
// and ASCII 'A' gives 0x40.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// Counts the bytes that start a character, so the two bytes C3 A9 count as one.
int codePoints(std::string_view utf8) {
  int count = 0;
  for (char c : utf8) count += isContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

/// Length of the character that starts at `at`: its lead byte and the continuation bytes after it.
std::size_t characterLength(std::string_view utf8, std::size_t at) {
  std::size_t end = at + 1;
  while (end < utf8.size() && isContinuation(static_cast<unsigned char>(utf8[end]))) ++end;
  return end - at;
}

/// The start of the character before `at`.
std::size_t previousCharacter(std::string_view utf8, std::size_t at) {
  if (at == 0) return 0;
  // With one ASCII byte followed by C3 A9 and `at` 3, this starts on the continuation byte at 2
  // and steps back to the lead byte at 1.
  std::size_t start = at - 1;
  while (start > 0 && isContinuation(static_cast<unsigned char>(utf8[start]))) --start;
  return start;
}

}  // namespace

bool InputField::focused() const { return focusHandle() == this && isActiveAndEnabled(); }

std::string InputField::displayText() const {
  return password ? std::string(static_cast<std::size_t>(codePoints(text)), '*') : text;
}

void InputField::focus() {
  // Focusing the focused field again neither moves its caret nor raises onEndEdit.
  if (focusedField() == this) return;
  endEdit();
  // Checked after endEdit(), whose handlers may have switched this field off; the other field's
  // edit has ended either way.
  if (!isActiveAndEnabled()) return;
  focusHandle() = this;
  caret_ = text.size();
}

void InputField::setText(std::string value) {
  text = std::move(value);
  caret_ = text.size();
}

// `text` is public and may change under the caret: the caret is kept inside it, on a boundary.
std::size_t InputField::caretBytes() const {
  std::size_t at = std::min(caret_, text.size());
  while (at > 0 && at < text.size() && isContinuation(static_cast<unsigned char>(text[at]))) --at;
  return at;
}

std::size_t InputField::caret() const {
  return static_cast<std::size_t>(codePoints(std::string_view(text).substr(0, caretBytes())));
}

InputField* InputField::focusedField() {
  InputField* field = focusHandle().get();
  return field && field->isActiveAndEnabled() ? field : nullptr;
}

void InputField::typeText(std::string_view utf8) {
  InputField* field = focusedField();
  if (!field) return;
  int count = codePoints(field->text);
  std::size_t at = field->caretBytes();
  for (std::size_t from = 0; from < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[from]);
    std::size_t length = characterLength(utf8, from);
    // Tabs and line breaks are control bytes too, so pasted text stays on one line.
    bool stray = isContinuation(lead) || isControl(lead);
    if (!stray) {
      // The count includes what the field already holds: with a limit of 5 and 4 characters
      // present, typing "ab" inserts only the "a".
      if (field->characterLimit > 0 && count >= field->characterLimit) break;
      field->text.insert(at, utf8.substr(from, length));
      at += length;
      ++count;
    }
    from += length;
  }
  field->caret_ = at;
}

void InputField::backspace() {
  InputField* field = focusedField();
  if (!field) return;
  const std::size_t at = field->caretBytes();
  const std::size_t start = previousCharacter(field->text, at);
  field->text.erase(start, at - start);
  field->caret_ = start;
}

void InputField::deleteForward() {
  InputField* field = focusedField();
  if (!field) return;
  const std::size_t at = field->caretBytes();
  if (at >= field->text.size()) return;
  field->text.erase(at, characterLength(field->text, at));
  field->caret_ = at;
}

void InputField::moveCaret(int characters) {
  InputField* field = focusedField();
  if (!field) return;
  std::size_t at = field->caretBytes();
  for (; characters < 0 && at > 0; ++characters) at = previousCharacter(field->text, at);
  for (; characters > 0 && at < field->text.size(); --characters) at += characterLength(field->text, at);
  field->caret_ = at;
}

void InputField::home() {
  if (InputField* field = focusedField()) field->caret_ = 0;
}

void InputField::end() {
  if (InputField* field = focusedField()) field->caret_ = field->text.size();
}

void InputField::focusNext(bool backwards) {
  InputField* field = focusedField();
  if (!field) return;
  InputField* target = field->next.get();
  if (backwards) {
    // The chain is short (a form's fields): walk it, a bounded number of links, to the field
    // that leads here.
    target = nullptr;
    InputField* f = field->next.get();
    // In a ring A, B, C with B focused, the walk visits C, then A, whose `next` is B, and stops on
    // reaching B. The bound of 64 ends a walk caught in a loop that does not contain `field`.
    for (int links = 0; f && f != field && links < 64; ++links, f = f->next.get()) {
      if (f->next == field) target = f;
    }
  }
  if (target && target->isActiveAndEnabled()) target->focus();
}

void InputField::endEdit() {
  InputField* field = focusedField();
  // Cleared before the event, so a handler sees no focused field and may focus another without
  // ending this edit twice.
  focusHandle().reset();
  if (field) field->onEndEdit.invoke();
}

void InputField::submit() {
  // Taken before endEdit(), which clears the focus and would leave no field to raise onSubmit on.
  InputField* field = focusedField();
  endEdit();
  if (field) field->onSubmit.invoke();
}

void InputField::onDisable() {
  // Only the field that holds the focus may drop it; disabling another one leaves the edit alone.
  if (focusHandle() == this) focusHandle().reset();
}

}  // namespace rc
