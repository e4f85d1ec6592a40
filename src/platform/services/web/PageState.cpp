#include "platform/services/PageState.h"

#include <emscripten.h>

#include <utility>

namespace {

std::string& latest() {
  static std::string json = "{}";
  return json;
}

}  // namespace

// What the page's Module.railState() reads (page.js); a plain C function so the page can call it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rc_page_state() { return latest().c_str(); }

namespace rc {

void PageState::publish(std::string json) { latest() = std::move(json); }

}  // namespace rc
