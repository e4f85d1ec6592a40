/*
 * Checks a web address and hands it to xdg-open in a child process. open() asks isOpenable()
 * first, then spawns, then leaves a detached thread to wait for the child, so true means the
 * program started, not that a page appeared.
 */
#include "platform/services/WebBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/log/Log.h"

extern char** environ;

namespace rc {
namespace {

constexpr std::string_view kScheme = "https://";
// Longer addresses are not pages a setting would name.
constexpr std::size_t kMaxUrlLength = 2048;

}  // namespace

bool WebBrowser::isOpenable(std::string_view url) {
  if (!url.starts_with(kScheme) || url.size() > kMaxUrlLength) return false;
  const std::string_view rest = url.substr(kScheme.size());
  if (rest.empty() || rest.front() == '/') return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up pass; as negative chars they would count as below
  // 0x20.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool WebBrowser::open(std::string_view url) {
  if (!isOpenable(url)) {
    log::warn("WebBrowser: refused to open '{}': only https:// addresses without spaces are opened", url);
    return false;
  }
  std::string program = "xdg-open";
  std::string address(url);
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno.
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
