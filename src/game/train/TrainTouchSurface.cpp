#include "game/train/TrainTouchSurface.h"

#include "game/flow/RunInputs.h"

namespace rc {

// Through RunInputs, so a recording hears the press and a playback can make it again.
void TrainTouchSurface::onPointerDown(Vec2) { RunInputs::touch(true); }

void TrainTouchSurface::onPointerUp(Vec2) { RunInputs::touch(false); }

}  // namespace rc
