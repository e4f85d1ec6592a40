#include "platform/services/WebBrowser.h"

#include <emscripten.h>

#include "platform/log/Log.h"

namespace rc {
namespace {

// clang-format off
// A new tab that cannot reach back into the game's page. With "noopener" the browser tells the
// page nothing, not even whether a pop-up blocker stopped it.
EM_JS(void, openTab, (const char* address), {
  window.open(UTF8ToString(address), "_blank", "noopener");
});
// clang-format on

}  // namespace

bool WebBrowser::launch(std::string address) {
  openTab(address.c_str());
  log::info("WebBrowser: opening {}", address);
  return true;
}

}  // namespace rc
