#include "platform/math/Random.h"

#include <algorithm>
#include <random>

namespace rc {
namespace {

std::mt19937_64& generator() {
  static std::mt19937_64 engine{0};
  return engine;
}

// 24 random bits fill a float's mantissa exactly.
constexpr uint64_t kFloatSteps = (uint64_t{1} << 24) - 1;

}  // namespace

void Random::seed(uint64_t seed) { generator().seed(seed); }

float Random::value() {
  const uint64_t bits = generator()() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>(kFloatSteps));
}

float Random::range(float min, float max) {
  const float drawn = min + (max - min) * value();
  return std::clamp(drawn, std::min(min, max), std::max(min, max));
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
  // Redraw the few values above the last whole multiple of span so every result is equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t drawn = generator()();
  while (drawn >= limit) drawn = generator()();
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(drawn % span));
}

}  // namespace rc
