#include "platform/core/MainLoop.h"

#include <chrono>
#include <thread>

namespace rc {

int runMainLoop(std::function<std::optional<double>()> frame, std::function<int()> finish) {
  while (const std::optional<double> rest = frame()) {
    if (*rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(*rest));
  }
  return finish();
}

}  // namespace rc
