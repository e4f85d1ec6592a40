#include "platform/services/WebBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace rc {

bool WebBrowser::launch(std::string address) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  if (const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    log::warn("WebBrowser: could not start xdg-open for {} ({})", address, std::strerror(error));
    return false;
  }
  log::info("WebBrowser: opening {}", address);
  // xdg-open hands the page to the browser and exits; reap it without holding up the caller.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace rc
