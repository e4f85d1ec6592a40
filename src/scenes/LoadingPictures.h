#pragma once
// The loading screens' pictures, drawn in code: one poster per world theme — its sky and sun, its
// hills and ground, and its track running to the horizon — darkened where the screen's title and
// bar sit. Each is a sprite named "loading_<theme id>"; the loading screen shows one at random.
//
//   rc::Sprites sprites;
//   rc::registerLoadingPictures(sprites);
//   loading.addComponent<randomLoadingImage>().images = rc::loadingPictureNames();

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace rc {

class Sprites;
struct ThemeRecipe;

/// The poster of one theme, `width`×`height` pixels (at least 16×16).
std::shared_ptr<Texture> loadingPicture(const ThemeRecipe& recipe, int width = 144, int height = 256);

/// The sprite names of every theme's poster, in catalogue order.
std::vector<std::string> loadingPictureNames();

/// Adds every theme's poster to `sprites` under its name.
void registerLoadingPictures(Sprites& sprites);

}  // namespace rc
