/*
 * Turns a window size and a reference size into one scale.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace rc {

float CanvasScaler::scaleFactor(glm::vec2 screen) const {
  if (screen.x < 1.0f || screen.y < 1.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return 1.0f;
  }
  const float width = screen.x / referenceResolution.x;
  const float height = screen.y / referenceResolution.y;
  if (screenMatch == ScreenMatch::Expand) return std::min(width, height);
  const float t = std::clamp(match, 0.0f, 1.0f);
  // Blending logarithms treats halving and doubling alike: ratios 0.5 and 2 at t 0.5 give 1, not
  // 1.25.
  return std::exp2(std::log2(width) + (std::log2(height) - std::log2(width)) * t);
}

}  // namespace rc
