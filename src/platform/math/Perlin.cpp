#include "platform/math/Perlin.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace rc {
namespace {

constexpr int kCells = 256;

// A fixed shuffle of 0..255 (Fisher-Yates driven by splitmix64 from a constant), repeated twice so
// that hashing a corner needs no wrap.
constexpr std::array<uint8_t, 2 * kCells> makePermutation() {
  std::array<uint8_t, 2 * kCells> table{};
  for (int i = 0; i < kCells; ++i) table[i] = static_cast<uint8_t>(i);
  uint64_t state = 0x5261696c43686172ull;
  for (int i = kCells - 1; i > 0; --i) {
    state += 0x9e3779b97f4a7c15ull;
    uint64_t mixed = (state ^ (state >> 30)) * 0xbf58476d1ce4e5b9ull;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111ebull;
    mixed ^= mixed >> 31;
    const int j = static_cast<int>(mixed % static_cast<uint64_t>(i + 1));
    const uint8_t swapped = table[i];
    table[i] = table[j];
    table[j] = swapped;
  }
  for (int i = 0; i < kCells; ++i) table[kCells + i] = table[i];
  return table;
}

constexpr std::array<uint8_t, 2 * kCells> kPermutation = makePermutation();

// Eight gradient directions: the four diagonals and the four axes.
float gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

// 6t^5 - 15t^4 + 10t^3: flat first and second derivatives at the cell edges.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float mix(float a, float b, float t) { return a + (b - a) * t; }

// The lattice cell of a coordinate, wrapped to the table (also for coordinates beyond int range).
int cellOf(float floored) {
  const double wrapped = floored - kCells * std::floor(floored / kCells);
  return static_cast<int>(wrapped) & (kCells - 1);
}

}  // namespace

float Perlin::noise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float floorX = std::floor(x);
  const float floorY = std::floor(y);
  const int cx = cellOf(floorX);
  const int cy = cellOf(floorY);
  const float fx = x - floorX;
  const float fy = y - floorY;
  const int a = kPermutation[cx] + cy;
  const int b = kPermutation[cx + 1] + cy;
  const float u = fade(fx);
  const float bottom = mix(gradient(kPermutation[a], fx, fy), gradient(kPermutation[b], fx - 1.0f, fy), u);
  const float top = mix(gradient(kPermutation[a + 1], fx, fy - 1.0f),
                        gradient(kPermutation[b + 1], fx - 1.0f, fy - 1.0f), u);
  const float value = 0.5f + 0.5f * mix(bottom, top, fade(fy));
  return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace rc
