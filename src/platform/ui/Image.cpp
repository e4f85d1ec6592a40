#include "platform/ui/Image.h"

#include <cmath>

namespace rc {

void Image::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount); }

}  // namespace rc
