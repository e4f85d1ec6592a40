#pragma once
// speedUp: a marker component; scenes carry it, nothing reads it.

#include "platform/core/Component.h"

namespace rc {

class speedUp : public Component {};

}  // namespace rc
