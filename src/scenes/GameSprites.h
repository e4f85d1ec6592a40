#pragma once
// The pictures the game's screens name, drawn in code: the HUD's coin icon "coin" and the
// loading screens' theme posters (LoadingPictures.h).
//
//   rc::Sprites sprites;
//   rc::registerGameSprites(sprites);        // once, before the first UI frame
//   uiRenderer.draw(world, list, sprites, window->drawableSize());

#include <memory>

#include "platform/render/Texture.h"

namespace rc {

class Sprites;

/// A gold coin seen face on: rim, face, inner ring and a star, on a clear background; `size`
/// pixels square (at least 8).
std::shared_ptr<Texture> coinPicture(int size = 128);

/// Adds every picture of the game's screens to `sprites` under the name the screens use.
void registerGameSprites(Sprites& sprites);

}  // namespace rc
