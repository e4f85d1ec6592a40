#pragma once
// SaveFailureNotice: a small line over the game while the save file cannot be written ("Progress
// could not be saved: disk full"), gone as soon as a save gets through again. The log says the
// same once per kind of failure; a player who never reads it learns here that progress is at risk.
//
//   auto& notice = canvas.addComponent<SaveFailureNotice>();   // on an object that stays active
//   notice.notice = &plate;                                    // shown and hidden
//   notice.text = &label;                                      // says why
//
// It asks the save system every frame; the answer is a lock and a lookup, never a disk access.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class GameObject;
class Text;

class SaveFailureNotice : public Component {
 public:
  Handle<GameObject> notice;
  Handle<Text> text;

  /// What the notice says for a write that failed with the system's error code `error`.
  static std::string message(int error);

 protected:
  void update() override;

 private:
  int shownError_ = 0;
};

}  // namespace rc
