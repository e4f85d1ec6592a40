#include "platform/math/RandomStream.h"

#include <algorithm>

namespace rc {
namespace {

// 24 random bits fill a float's mantissa exactly.
constexpr uint64_t kFloatSteps = (uint64_t{1} << 24) - 1;

}  // namespace

float RandomStream::value() {
  const uint64_t bits = engine_() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>(kFloatSteps));
}

float RandomStream::range(float min, float max) {
  const float drawn = min + (max - min) * value();
  return std::clamp(drawn, std::min(min, max), std::max(min, max));
}

int RandomStream::range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Redraw the few values above the last whole multiple of span so every result is equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t drawn = engine_();
  while (drawn >= limit) drawn = engine_();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(drawn % span));
}

}  // namespace rc
