#pragma once
// randomLoadingImage: before its first frame, shows one of `images` (picked uniformly with the
// game's generator) in the Image of its own object.
//
//   auto& picture = loading.addComponent<Image>();
//   loading.addComponent<randomLoadingImage>().images = {"loading_1", "loading_2"};   // sprite names

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace rc {

class randomLoadingImage : public Component {
 public:
  /// Names of the pictures to choose from; an empty list leaves the image as it is.
  std::vector<std::string> images;

 protected:
  void start() override;
};

}  // namespace rc
