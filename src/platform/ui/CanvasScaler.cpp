/*
 * Computes pixels per canvas unit by blending the two size ratios as logarithms.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace rc {

float CanvasScaler::scaleFactor(glm::vec2 screen) const {
  if (screen.x < 1.0f || screen.y < 1.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  float t = std::clamp(match, 0.0f, 1.0f);
  float logWidth = std::log2(screen.x / referenceResolution.x);
  float logHeight = std::log2(screen.y / referenceResolution.y);
  // A 2160x1920 window on the default reference gives logs 1 and 0, so about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

}  // namespace rc
