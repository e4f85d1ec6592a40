#pragma once
// A picture in memory, drawn by materials and UI images: RGBA, or white with an alpha alone (a
// quarter of the bytes, for masks such as the glyph atlas).
//
//   auto stripes = std::make_shared<rc::Texture>(8, 1, pixels);   // 8×1 RGBA8, rows from the top
//   material.texture = stripes;
//   stripes->setFilter(rc::TextureFilter::Nearest);               // hard stripes, no blur
//   rc::Texture mask(4, 4, std::vector<std::uint8_t>(16, 255), rc::TextureFormat::Alpha8);
//
// Like a mesh it is CPU data with a never-reused id and a revision the renderer watches.

#include <cstdint>
#include <vector>

namespace rc {

/// How a texture is sampled between its pixels.
enum class TextureFilter { Linear, Nearest };

/// The bytes of one pixel: red, green, blue and alpha, or an alpha alone (drawn white).
enum class TextureFormat { Rgba8, Alpha8 };

class Texture {
 public:
  /// A `width`×`height` picture from pixels in `format`, rows from the top; wrong sizes give a white
  /// picture of that size with a warning.
  Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format = TextureFormat::Rgba8);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  TextureFormat format() const { return format_; }
  /// Bytes of one pixel: 4 or 1.
  int bytesPerPixel() const { return format_ == TextureFormat::Rgba8 ? 4 : 1; }
  TextureFilter filter() const { return filter_; }
  /// Overwrites a `w`×`h` block at (`x`, `y`) with pixels in the texture's format (clipped to the picture).
  void writePixels(int x, int y, int w, int h, const std::uint8_t* pixels);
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
  TextureFormat format_;
  TextureFilter filter_ = TextureFilter::Linear;
};

}  // namespace rc
