#include "app/ProgressOnExit.h"

#include "platform/log/Log.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"

namespace rc {

bool saveProgressOnExit() {
  const ProgressHandler* progress = ProgressHandler::inst();
  if (!progress) {
    log::warn("Exit: no progress store to save");
    return false;
  }
  if (!SaveSystem::SaveProgress(*progress)) return false;  // SaveProgress has said why
  log::info("Exit: progress saved to {}", SaveSystem::savePath());
  return true;
}

}  // namespace rc
