/*
 * Judges an address by its text alone and passes only an accepted one to the platform's launch.
 */
#include "platform/services/WebBrowser.h"

#include <string>

#include "platform/log/Log.h"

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
  for (unsigned char c : url) {
    // Unsigned, so UTF-8 bytes from 0x80 up do not compare as negative.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool WebBrowser::open(std::string_view url) {
  if (!isOpenable(url)) {
    log::warn("WebBrowser: refused to open '{}': only https:// addresses without spaces are opened", url);
    return false;
  }
  return launch(std::string(url));
}

}  // namespace rc
