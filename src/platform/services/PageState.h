#pragma once
// A few figures of the running game for the scripts of the page it runs in (the browser test):
// one JSON object, replaced every frame and only ever read by the page.
//
//   rc::PageState::publish(R"({"level":3,"coins":120})");   // once a frame
//   // the page: JSON.parse(Module.railState()).coins
//
// In the browser build `Module.railState()` returns the latest object ("{}" before the first).
// A desktop game has no page: there the figures go nowhere, and tests read the game itself.

#include <string>

namespace rc {

class PageState {
 public:
  /// Makes `json` the object the page reads from now on.
  static void publish(std::string json);
};

}  // namespace rc
