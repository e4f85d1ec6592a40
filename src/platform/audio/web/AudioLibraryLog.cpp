#include "platform/audio/internal/AudioLibraryLog.h"

namespace rc {

// The browser's OpenAL is Emscripten's, written in JavaScript over Web Audio: there is no ALSA,
// and its few messages go to the page's console, which the game's log is too.
void routeAudioLibraryLogs() {}

void flushAudioLibraryLogs() {}

}  // namespace rc
