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
  // The save writer holds the last snapshot until it is on disk; closing waits for it.
  SaveSystem::SaveProgress(*progress);
  if (!SaveSystem::waitForSaves()) return false;  // it said why
  log::info("Exit: progress saved to {}", SaveSystem::savePath());
  return true;
}

}  // namespace rc
