/*
 * Passes the World's frame hooks on to Input, looking up the PointerReceiver afresh each frame
 * instead of keeping it.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerReceiver.h"

namespace rc {

void InputSystem::onFrameBegin(World& world) { Input::beginFrame(world, world.system<PointerReceiver>()); }

void InputSystem::onFrameEnd(World&) { Input::endFrame(); }

}  // namespace rc
