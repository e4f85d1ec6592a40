/*
 * Clamps the filled share as it is stored, so fillAmount() stays within 0..1.
 */
#include "platform/ui/Image.h"

#include "platform/math/Math.h"

namespace rc {

void Image::setFillAmount(float amount) { fillAmount_ = shareOrZero(amount); }

}  // namespace rc
