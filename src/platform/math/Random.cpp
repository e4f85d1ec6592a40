#include "platform/math/Random.h"

namespace rc {
namespace {

RandomStream& game() {
  static RandomStream stream{0};
  return stream;
}

// The looks' sequence is seeded apart from the game's, so the two never run in step.
constexpr uint64_t kLooksSeedMix = 0x9E3779B97F4A7C15ull;

}  // namespace

void Random::seed(uint64_t seed) {
  game().seed(seed);
  looks().seed(seed ^ kLooksSeedMix);
}

float Random::value() { return game().value(); }
float Random::range(float min, float max) { return game().range(min, max); }
int Random::range(int min, int max) { return game().range(min, max); }

RandomStream& Random::looks() {
  static RandomStream stream{kLooksSeedMix};
  return stream;
}

}  // namespace rc
