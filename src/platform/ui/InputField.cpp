#include "platform/ui/InputField.h"

#include "platform/core/Handle.h"

namespace rc {
namespace {

Handle<InputField>& focusHandle() {
  static Handle<InputField> focus;
  return focus;
}

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

bool isControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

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

}  // namespace

bool InputField::focused() const { return focusHandle() == this && isActiveAndEnabled(); }

std::string InputField::displayText() const {
  return password ? std::string(static_cast<std::size_t>(codePoints(text)), '*') : text;
}

void InputField::focus() {
  if (focusedField() == this) return;
  submit();
  if (isActiveAndEnabled()) focusHandle() = this;
}

InputField* InputField::focusedField() {
  InputField* field = focusHandle().get();
  return field && field->isActiveAndEnabled() ? field : nullptr;
}

void InputField::typeText(std::string_view utf8) {
  InputField* field = focusedField();
  if (!field) return;
  int count = codePoints(field->text);
  for (std::size_t at = 0; at < utf8.size();) {
    auto lead = static_cast<unsigned char>(utf8[at]);
    std::size_t length = characterLength(utf8, at);
    bool stray = isContinuation(lead) || isControl(lead);
    if (!stray) {
      if (field->characterLimit > 0 && count >= field->characterLimit) return;
      field->text.append(utf8.substr(at, length));
      ++count;
    }
    at += length;
  }
}

void InputField::backspace() {
  InputField* field = focusedField();
  if (!field || field->text.empty()) return;
  std::string& t = field->text;
  std::size_t end = t.size() - 1;
  while (end > 0 && isContinuation(static_cast<unsigned char>(t[end]))) --end;
  t.erase(end);
}

void InputField::submit() {
  InputField* field = focusedField();
  focusHandle().reset();
  if (field) field->onEndEdit.invoke();
}

void InputField::onDisable() {
  if (focusHandle() == this) focusHandle().reset();
}

}  // namespace rc
