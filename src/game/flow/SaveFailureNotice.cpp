/*
 * Turns the save system's current error code into a line of text and shows or hides the notice to
 * match.
 */
#include "game/flow/SaveFailureNotice.h"

#include <cerrno>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "progress/SaveSystem.h"

namespace rc {

std::string SaveFailureNotice::message(int error) {
  const char* why = error == ENOSPC || error == EDQUOT ? "disk full"
                    : error == EROFS                   ? "the disk is read-only"
                    : error == EACCES || error == EPERM ? "no permission to write"
                                                        : "the disk reported an error";
  return std::string("Progress could not be saved: ") + why;
}

void SaveFailureNotice::update() {
  const int error = SaveSystem::saveFailure();
  // Work is done only when the code changes: 0 to ENOSPC writes "disk full" and shows the notice,
  // back to 0 hides it and leaves the old text.
  if (error == shownError_) return;
  shownError_ = error;
  if (Text* label = text.get(); label && error != 0) label->text = message(error);
  if (GameObject* shown = notice.get()) shown->setActive(error != 0);
}

}  // namespace rc
