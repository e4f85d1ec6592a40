#pragma once
// Sprites: the pictures UI images name, made in code at start-up.
//
//   rc::Sprites sprites;
//   sprites.add("coin", coinPicture);            // a shared Texture
//   sprites.addMade("loading_3", [] { return makePoster(3); });   // made when first shown
//   uiRenderer.draw(world, list, sprites, screen);   // an Image with sprite "coin" shows it
//
// A name that is not known draws the image's plain colour, with one warning per name.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace rc {

class Sprites {
 public:
  using Maker = std::function<std::shared_ptr<const Texture>()>;

  /// Adds or replaces the picture called `name`.
  void add(const std::string& name, std::shared_ptr<const Texture> picture);
  /// Adds or replaces the picture called `name`, made by `make` the first time it is looked up:
  /// for the many pictures of which a game shows few (a loading screen's one poster of ten).
  void addMade(const std::string& name, Maker make);
  /// The picture called `name`, or nullptr (warning once per name).
  const Texture* find(std::string_view name) const;

 private:
  struct Entry {
    std::shared_ptr<const Texture> picture;
    Maker make;  // until the picture is made
  };

  mutable std::unordered_map<std::string, Entry> pictures_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace rc
