#include "platform/audio/internal/AudioLibraryLog.h"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/log/Log.h"

namespace rc {
namespace {

extern "C" void alsaError(const char* file, int line, const char* function, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  log::info("Audio: ALSA: {}:{}:({}) {}", file ? file : "?", line, function ? function : "?", text);
}

// OpenAL Soft opens ALSOFT_LOGFILE when it first sets itself up; a pipe's write end as that file
// and a thread reading the other end turn its lines into log lines. The thread lives as long as
// the process: the library keeps its end open to the last, and the log outlives every thread.
void readOpenAlLog(int fd) {
  std::string pending;
  char buffer[1024];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    pending.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      if (end > 0) log::info("Audio: OpenAL: {}", pending.substr(0, end));
    }
  }
  ::close(fd);
}

void routeOpenAlLog() {
  if (const char* file = std::getenv("ALSOFT_LOGFILE"); file && *file) return;  // the user's choice
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const std::string path = "/dev/fd/" + std::to_string(ends[1]);
  ::setenv("ALSOFT_LOGFILE", path.c_str(), 0);
  std::thread(readOpenAlLog, ends[0]).detach();
}

}  // namespace

void routeAudioLibraryLogs() {
  static std::once_flag once;
  std::call_once(once, [] {
    snd_lib_error_set_handler(alsaError);
    routeOpenAlLog();
  });
}

void flushAudioLibraryLogs() { std::fflush(nullptr); }

}  // namespace rc
