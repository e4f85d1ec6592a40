#pragma once
// CoinRotate: on coins of themes whose light is animated; before the coin's first frame it would
// set the playback speed of the coin's animator to 5 when the active theme (the skin catalogue's
// entry whose id is the progress store's `activeSkinId`) has `lightAnimator` set.
//
// This build has no skin catalogue, so no active theme is ever found and the coin's animator keeps
// its own speed: the component has no hooks until the catalogue exists.

#include "platform/core/Component.h"

namespace rc {

class CoinRotate : public Component {};

}  // namespace rc
