#pragma once
// Small helpers the account screens share: show or hide a part, read or empty a field, show the
// first message of a list.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace rc {

/// Activates or deactivates the object of a part; a missing part is skipped.
template <class T>
void setShown(const Handle<T>& part, bool shown) {
  if (T* target = part.get()) {
    if constexpr (std::is_same_v<T, GameObject>) {
      target->setActive(shown);
    } else {
      target->gameObject().setActive(shown);
    }
  }
}

/// True when the part's own object is switched on (what the account screens switch).
template <class T>
bool shown(const Handle<T>& part) {
  const T* p = part.get();
  if (!p) return false;
  if constexpr (std::is_same_v<T, GameObject>) {
    return p->activeSelf();
  } else {
    return p->gameObject().activeSelf();
  }
}

/// The field's text as typed ("" without a field).
inline std::string fieldText(const Handle<InputField>& field) {
  const InputField* f = field.get();
  return f ? f->text : std::string();
}

inline void clearField(const Handle<InputField>& field) {
  if (InputField* f = field.get()) f->setText("");
}

/// Sets `text` to the first message and shows it; an empty list leaves it as it is.
inline void showFirst(const Handle<Text>& text, const std::vector<std::string>& messages) {
  if (messages.empty()) return;
  if (Text* t = text.get()) {
    t->text = messages.front();
    setShown(text, true);
  }
}

}  // namespace rc
