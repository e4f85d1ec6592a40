#pragma once
// WebBrowser: opens a web page in the desktop's browser (in the browser build: a new tab).
//
//   if (!WebBrowser::open("https://example.org/support")) { /* refused or failed: logged */ }
//
// Only an https:// address is opened, and only one without spaces or control characters: the page
// address comes from a setting, and whatever is in it must never become a file, a program or a
// command. The address is handed to "xdg-open" (found on PATH) as its one argument by posix_spawn,
// never through a shell; the call does not wait for the browser, and the finished xdg-open
// process is reaped in the background.

#include <string>
#include <string_view>

namespace rc {

class WebBrowser {
 public:
  /// True when `url` is an address open() accepts: "https://", a host, no space or control byte.
  static bool isOpenable(std::string_view url);
  /// Starts "xdg-open url" (opens a tab); false (with a warning) when the address is refused or
  /// the start fails.
  static bool open(std::string_view url);

 private:
  /// Hands an address isOpenable accepted to the system; false (warning) when that fails.
  static bool launch(std::string address);
};

}  // namespace rc
