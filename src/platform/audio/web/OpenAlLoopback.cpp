#include "platform/audio/AudioBackend.h"
#include "platform/log/Log.h"

namespace rc {

// The browser's OpenAL plays through Web Audio only: it has no device that mixes into memory.
std::unique_ptr<AudioBackend> openLoopbackBackend(int) {
  log::info("Audio: the browser has no loopback output");
  return nullptr;
}

}  // namespace rc
