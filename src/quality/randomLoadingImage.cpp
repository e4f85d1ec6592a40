/*
 * Picks one sprite name at start; the empty check comes first because an empty list has no valid
 * index to draw.
 */
#include "quality/randomLoadingImage.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/ui/Image.h"

namespace rc {

void randomLoadingImage::start() {
  Image* picture = gameObject().getComponent<Image>();
  if (!picture || images.empty()) return;
  picture->sprite = images[static_cast<std::size_t>(Random::looks().range(0, static_cast<int>(images.size())))];
}

}  // namespace rc
