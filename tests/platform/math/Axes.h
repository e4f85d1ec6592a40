#pragma once
// The unit axes, for the math tests' expected values.

#include "platform/math/Math.h"

namespace rc::test {

inline constexpr Vec3 kX{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kY{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kZ{0.0f, 0.0f, 1.0f};

}  // namespace rc::test
