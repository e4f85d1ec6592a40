#pragma once
// A PNG the game wrote (a screenshot), as rows of 8-bit RGB, for the window tests to look at.
//
//   const RgbPicture shot = loadRgb(dir / "menu.png");
//   if (!shot.empty()) red = shot.pixel(10, 20)[0];

#include <stb/stb_image.h>

#include <cstddef>
#include <filesystem>
#include <vector>

namespace rc {

struct RgbPicture {
  int width = 0;
  int height = 0;
  /// width × height pixels, row by row from the top, three bytes (R, G, B) each.
  std::vector<unsigned char> rgb;

  bool empty() const { return rgb.empty(); }
  const unsigned char* pixel(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

/// The picture in `file`; an empty one when it cannot be read.
inline RgbPicture loadRgb(const std::filesystem::path& file) {
  RgbPicture p;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  if (data == nullptr) return RgbPicture{};
  p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
  stbi_image_free(data);
  return p;
}

}  // namespace rc
