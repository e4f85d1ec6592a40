#pragma once
// Smooth two-dimensional gradient noise for terrain hollows and clouds.
//
//   float n = rc::Perlin::noise(perlinX * xi, perlinZ * zi);   // in [0, 1]
//   if (n >= kvocient) placeHollow(xi, zi);
//
// The lattice's permutation is fixed, so the same coordinates give the same value in every run and
// the shared random generator is left alone.

namespace rc {

class Perlin {
 public:
  /// Noise at (x, y) in [0, 1]; 0.5 at whole-number coordinates, changing smoothly in between.
  /// Coordinates that are not finite give 0.5.
  static float noise(float x, float y);
};

}  // namespace rc
