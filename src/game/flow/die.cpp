/*
 * Requests the destruction of its own object as soon as it starts.
 */
#include "game/flow/die.h"

#include "platform/core/World.h"

namespace rc {

void die::start() { destroy(gameObject()); }

}  // namespace rc
