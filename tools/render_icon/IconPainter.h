#pragma once
// IconPainter: the game's icon, painted in software from a theme's own locomotive — a rounded
// square of sky with a sun and a strip of grass, and the engine seen from the front quarter,
// flat-shaded under one light with its vertex colours.
//
//   IconPainter painter(starterRecipe);                    // the theme every new player owns
//   std::vector<unsigned char> rgba = painter.paint(64);   // 64×64, 4 bytes per pixel
//
// Each pixel is the mean of 4×4 samples, so the edges stay smooth at 16 pixels too.

#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "scenes/ThemeRecipe.h"

namespace rc {

class IconPainter {
 public:
  explicit IconPainter(const ThemeRecipe& recipe);
  /// The icon at `size`×`size` pixels, RGBA with straight alpha, rows from the top.
  std::vector<unsigned char> paint(int size) const;

 private:
  struct Triangle {
    Vec3 a, b, c;  // in view space: x right, y up, z towards the viewer, scaled to [0, 1] in x and y
    Vec3 colour;
  };
  Vec4 background(float x, float y) const;

  Theme theme_;
  std::vector<Triangle> triangles_;
};

}  // namespace rc
