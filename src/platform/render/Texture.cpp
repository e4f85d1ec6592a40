/*
 * Keeps pixel bytes whose count matches the size and format, and counts changes to them. The
 * constructor settles size and byte count; writePixels relies on both when it clips a block and
 * copies it row by row.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "platform/log/Log.h"

namespace rc {
namespace {

// Atomic, so textures made on several threads still get distinct ids; they start at 1.
std::uint64_t nextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format)
    : id_(nextTextureId()),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(std::move(pixels)),
      format_(format) {
  const auto expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                        static_cast<std::size_t>(bytesPerPixel());
  if (pixels_.size() != expected || width < 1 || height < 1) {
    log::warn("Texture: {} bytes for {}x{} pixels; using a white picture", pixels_.size(), width, height);
    pixels_.assign(expected, 255);
  }
}

void Texture::writePixels(int x, int y, int w, int h, const std::uint8_t* pixels) {
  const auto bytes = static_cast<std::size_t>(bytesPerPixel());
  for (int row = std::max(0, -y); row < h && y + row < height_; ++row) {
    int from = std::max(0, -x);
    // Clips columns: a block 4 wide at x 6 of an 8-wide picture keeps its columns 0 and 1; at x -1
    // it starts from column 1.
    int to = std::min(w, width_ - x);
    if (to <= from) return;
    const std::uint8_t* src = pixels + (static_cast<std::size_t>(row) * w + from) * bytes;
    std::uint8_t* dst = pixels_.data() + (static_cast<std::size_t>(y + row) * width_ + x + from) * bytes;
    std::copy(src, src + static_cast<std::size_t>(to - from) * bytes, dst);
  }
  ++revision_;
}

void Texture::setFilter(TextureFilter filter) {
  filter_ = filter;
  ++revision_;
}

}  // namespace rc
