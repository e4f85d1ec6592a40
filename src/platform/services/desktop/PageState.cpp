#include "platform/services/PageState.h"

namespace rc {

// No page to read it: a desktop window has no scripts beside the game.
void PageState::publish(std::string) {}

}  // namespace rc
