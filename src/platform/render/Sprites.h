#pragma once
// Sprites: the pictures UI images name, made in code at start-up.
//
//   rc::Sprites sprites;
//   sprites.add("coin", coinPicture);            // a shared Texture
//   uiRenderer.draw(world, list, sprites, screen);   // an Image with sprite "coin" shows it
//
// A name that is not known draws the image's plain colour, with one warning per name.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Texture.h"

namespace rc {

class Sprites {
 public:
  /// Adds or replaces the picture called `name`.
  void add(const std::string& name, std::shared_ptr<const Texture> picture);
  /// The picture called `name`, or nullptr (warning once per name).
  const Texture* find(std::string_view name) const;

 private:
  std::unordered_map<std::string, std::shared_ptr<const Texture>> pictures_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace rc
