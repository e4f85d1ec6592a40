#pragma once
// An RGBA picture in memory, drawn by materials and UI images.
//
//   auto stripes = std::make_shared<rc::Texture>(8, 1, pixels);   // 8×1 RGBA8, rows from the top
//   material.texture = stripes;
//   stripes->setFilter(rc::TextureFilter::Nearest);               // hard stripes, no blur
//
// Like a mesh it is CPU data with a never-reused id and a revision the renderer watches.

#include <cstdint>
#include <vector>

namespace rc {

/// How a texture is sampled between its pixels.
enum class TextureFilter { Linear, Nearest };

class Texture {
 public:
  /// A `width`×`height` picture from RGBA8 pixels, rows from the top; wrong sizes give a white picture
  /// of that size with a warning.
  Texture(int width, int height, std::vector<std::uint8_t> rgba);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  TextureFilter filter() const { return filter_; }
  /// Overwrites a `w`×`h` block at (`x`, `y`) with RGBA8 pixels (clipped to the picture).
  void writePixels(int x, int y, int w, int h, const std::uint8_t* rgba);
  /// Chooses the sampling between pixels.
  void setFilter(TextureFilter filter);

  std::uint64_t id() const { return id_; }
  std::uint64_t revision() const { return revision_; }

 private:
  std::uint64_t id_;
  std::uint64_t revision_ = 1;
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  TextureFilter filter_ = TextureFilter::Linear;
};

}  // namespace rc
