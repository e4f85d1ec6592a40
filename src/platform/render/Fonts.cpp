/*
 * Turns UTF-8 text into positioned quads over one shared alpha atlas. Text is decoded to code
 * points, and each is looked up by face, whole pixel size and code point; on a miss FreeType draws
 * it and the bitmap is packed into the atlas. Measuring uses the same lookup, so it too can add
 * glyphs or restart the atlas. Cached glyphs hold texture coordinates, so the cache, the atlas
 * pixels and the shelf position must be reset together.
 */
#include "platform/render/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/log/Log.h"

namespace rc {
namespace {

constexpr int kPadding = 1;
// Side in pixels of the solid block at the atlas origin; packing starts to its right.
constexpr int kWhiteBlock = 4;

struct Glyph {
  glm::vec2 offset{0.0f};  // from the pen on the baseline to the bitmap's top-left, y down
  glm::vec2 size{0.0f};
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{0.0f};
  float advance = 0.0f;
};

// Packs the face into bit 63, the size from bit 32 up and the code point below. Sizes stop at 512,
// so they never reach the face bit.
std::uint64_t glyphKey(bool bold, int size, char32_t cp) {
  return (static_cast<std::uint64_t>(bold) << 63) | (static_cast<std::uint64_t>(size) << 32) | cp;
}

// Nearby sizes share cached glyphs: 15.6 and 16.2 both become 16.
int pixelSizeOf(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 512); }

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes: 0xC3 >> 5 is 6, so one
    // follows. A stray continuation byte gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      // Each continuation byte adds six bits: 0xC3 0xA9 gives 3 << 6 | 0x29 = 0xE9.
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(U'\uFFFD');
      // Only one byte is skipped, so a good character after a broken lead survives: 0xC3 then 'A'
      // gives U+FFFD and 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

struct Fonts::Impl {
  FT_Library library = nullptr;
  FT_Face faces[2] = {nullptr, nullptr};
  Texture atlas;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  int shelfX = kWhiteBlock + kPadding;
  int shelfY = 0;
  int shelfHeight = kWhiteBlock;

  explicit Impl(int size)
      : atlas(size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size, 0),
              TextureFormat::Alpha8) {
    std::vector<std::uint8_t> white(kWhiteBlock * kWhiteBlock, 255);
    atlas.writePixels(0, 0, kWhiteBlock, kWhiteBlock, white.data());
  }

  ~Impl() {
    // Faces go before the library, because closing the library also discards the faces it still
    // holds.
    for (FT_Face f : faces) {
      if (f != nullptr) FT_Done_Face(f);
    }
    if (library != nullptr) FT_Done_FreeType(library);
  }

  FT_Face open(const std::string& path) {
    FT_Face face = nullptr;
    FT_Error error = FT_New_Face(library, path.c_str(), 0, &face);
    if (error != 0) {
      log::warn("UI: font \"{}\" could not be loaded (FreeType error {})", path, error);
      return nullptr;
    }
    return face;
  }

  FT_Face face(bool bold) const { return faces[bold ? 1 : 0]; }

  // Clears the atlas when it is full: glyphs laid out earlier in this frame may show wrong once.
  void resetAtlas() {
    log::info("UI: glyph atlas full; starting it again");
    // Cached texture coordinates point at pixels about to be wiped, so none may outlive the reset.
    glyphs.clear();
    int side = atlas.width();
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(side) * side, 0);
    atlas.writePixels(0, 0, side, side, clear.data());
    // The wipe also erased the white block, which whiteUv() still points to.
    std::vector<std::uint8_t> white(kWhiteBlock * kWhiteBlock, 255);
    atlas.writePixels(0, 0, kWhiteBlock, kWhiteBlock, white.data());
    shelfX = kWhiteBlock + kPadding;
    shelfY = 0;
    shelfHeight = kWhiteBlock;
  }

  // Finds room for a w×h bitmap on the current shelf or a new one; false when the atlas is full.
  bool place(int w, int h, int& x, int& y) {
    int side = atlas.width();
    // A bitmap this large would not fit even an empty atlas.
    if (w + kPadding > side || h + kPadding > side) return false;
    // With a side of 1024, shelfX at 1010 and w of 20, 1010 + 20 + 1 passes 1024, so a new shelf
    // opens below the tallest glyph of this one.
    if (shelfX + w + kPadding > side) {
      shelfY += shelfHeight + kPadding;
      shelfX = 0;
      shelfHeight = 0;
    }
    if (shelfY + h + kPadding > side) return false;
    x = shelfX;
    y = shelfY;
    shelfX += w + kPadding;
    shelfHeight = std::max(shelfHeight, h);
    return true;
  }

  // The returned reference lasts until resetAtlas() clears the map, which a later call may
  // trigger, so use it before asking for another glyph.
  const Glyph& glyph(bool bold, int size, char32_t cp) {
    std::uint64_t key = glyphKey(bold, size, cp);
    auto found = glyphs.find(key);
    if (found != glyphs.end()) return found->second;
    Glyph g;
    FT_Face f = face(bold);
    if (f == nullptr) {
      // Without a face the advance is estimated and the size stays zero, so text takes up room but
      // yields no quads.
      g.advance = 0.55f * static_cast<float>(size);
      return glyphs.emplace(key, g).first->second;
    }
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size));
    // If both the character and '?' fail to load, an empty glyph is cached so the load is not
    // tried again.
    if (FT_Load_Char(f, cp, FT_LOAD_RENDER) != 0 && FT_Load_Char(f, U'?', FT_LOAD_RENDER) != 0) {
      return glyphs.emplace(key, g).first->second;
    }
    const FT_Bitmap& bitmap = f->glyph->bitmap;
    // FreeType gives advances in 1/64 pixel: 1856 is 29 pixels.
    g.advance = static_cast<float>(f->glyph->advance.x) / 64.0f;
    int w = static_cast<int>(bitmap.width);
    int h = static_cast<int>(bitmap.rows);
    int x = 0;
    int y = 0;
    // A space has an advance but no bitmap, so it takes no atlas room.
    if (w > 0 && h > 0) {
      if (!place(w, h, x, y)) {
        resetAtlas();
        if (!place(w, h, x, y)) return glyphs.emplace(key, g).first->second;
        // The reset emptied the cache, so look the glyph up afresh after storing it.
      }
      // The glyph's coverage is its alpha; the atlas is white throughout.
      std::vector<std::uint8_t> coverage(static_cast<std::size_t>(w) * h);
      for (int row = 0; row < h; ++row) {
        // Source rows are pitch bytes apart, which can exceed w; the copy is packed tightly.
        std::copy_n(bitmap.buffer + row * bitmap.pitch, w, coverage.begin() + static_cast<std::ptrdiff_t>(row) * w);
      }
      atlas.writePixels(x, y, w, h, coverage.data());
      float side = static_cast<float>(atlas.width());
      // bitmap_top counts upward from the baseline, so it is negated for y down.
      g.offset = {static_cast<float>(f->glyph->bitmap_left), -static_cast<float>(f->glyph->bitmap_top)};
      g.size = {static_cast<float>(w), static_cast<float>(h)};
      g.uvMin = glm::vec2(x, y) / side;
      g.uvMax = glm::vec2(x + w, y + h) / side;
    }
    return glyphs.emplace(key, g).first->second;
  }

  float ascent(bool bold, int size) {
    FT_Face f = face(bold);
    if (f == nullptr) return 0.8f * static_cast<float>(size);
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size));
    return static_cast<float>(f->size->metrics.ascender) / 64.0f;
  }

  float lineHeight(bool bold, int size) {
    FT_Face f = face(bold);
    if (f == nullptr) return 1.2f * static_cast<float>(size);
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size));
    return static_cast<float>(f->size->metrics.height) / 64.0f;
  }
};

// The minimum side of 64 leaves room for the white block.
Fonts::Fonts(const FontsDef& def) : impl_(std::make_unique<Impl>(std::max(def.atlasSize, 64))) {
  if (FT_Init_FreeType(&impl_->library) != 0) {
    impl_->library = nullptr;
    log::warn("UI: FreeType could not start; text is not drawn");
    return;
  }
  impl_->faces[0] = impl_->open(def.regularPath);
  impl_->faces[1] = impl_->open(def.boldPath);
  for (int i = 0; i < 2; ++i) {
    if (impl_->faces[i] != nullptr) continue;
    const std::string& other = i == 0 ? def.boldPath : def.regularPath;
    if (impl_->faces[1 - i] != nullptr) {
      // The other file is opened a second time rather than sharing the handle, so the destructor
      // closes each slot's face exactly once.
      impl_->faces[i] = impl_->open(other);
      log::warn("UI: {} text is drawn with \"{}\" instead", i == 0 ? "regular" : "bold", other);
    }
  }
  if (impl_->faces[0] == nullptr && impl_->faces[1] == nullptr) {
    log::warn("UI: no font could be loaded; text is laid out but not drawn");
  }
}

Fonts::~Fonts() = default;

bool Fonts::hasFace(bool bold) const { return impl_->face(bold) != nullptr; }

const Texture& Fonts::atlas() const { return impl_->atlas; }

glm::vec2 Fonts::whiteUv() const {
  // The block's centre, texel position 2 of 1024 by default, keeps filtered samples inside the
  // white.
  return glm::vec2(kWhiteBlock * 0.5f) / static_cast<float>(impl_->atlas.width());
}

float Fonts::lineHeight(float pixelSize, bool bold) {
  return impl_->lineHeight(bold, pixelSizeOf(pixelSize));
}

float Fonts::measure(std::string_view text, float pixelSize, bool bold) {
  int size = pixelSizeOf(pixelSize);
  float width = 0.0f;
  for (char32_t cp : decodeUtf8(text)) {
    if (cp == U'\n') break;
    width += impl_->glyph(bold, size, cp).advance;
  }
  return width;
}

TextLayout Fonts::layout(std::string_view text, float pixelSize, bool bold, float maxWidth) {
  int size = pixelSizeOf(pixelSize);
  std::vector<char32_t> cps = decodeUtf8(text);
  TextLayout out;
  out.lineHeight = impl_->lineHeight(bold, size);
  float ascent = impl_->ascent(bold, size);

  // Break into lines: at '\n', and at the last space before a line would pass maxWidth.
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t start = 0;
  std::size_t lastSpace = SIZE_MAX;
  float width = 0.0f;
  // Running one step past the end closes the last line through the newline branch, so empty text
  // still gives one line.
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == U'\n') {
      lines.emplace_back(start, i);
      start = i + 1;
      lastSpace = SIZE_MAX;
      width = 0.0f;
      continue;
    }
    float advance = impl_->glyph(bold, size, cps[i]).advance;
    // With advances of 10 and maxWidth 50, "ab cdef" overflows at 'e': "ab" ends, and "cd" is
    // measured again as 20. A word with no space before it on its line is not split.
    if (maxWidth > 0.0f && width + advance > maxWidth && cps[i] != U' ' && lastSpace != SIZE_MAX) {
      lines.emplace_back(start, lastSpace);
      start = lastSpace + 1;
      lastSpace = SIZE_MAX;
      width = 0.0f;
      for (std::size_t k = start; k < i; ++k) width += impl_->glyph(bold, size, cps[k]).advance;
    }
    if (cps[i] == U' ') lastSpace = i;
    width += advance;
  }

  for (std::size_t l = 0; l < lines.size(); ++l) {
    float penX = 0.0f;
    float baseline = ascent + out.lineHeight * static_cast<float>(l);
    if (l == 0) out.caretX.push_back(0.0f);
    for (std::size_t i = lines[l].first; i < lines[l].second; ++i) {
      const Glyph& g = impl_->glyph(bold, size, cps[i]);
      if (g.size.x > 0.0f) {
        // Only the quad is rounded to whole pixels; the pen keeps its fraction, so rounding errors
        // do not add up along the line.
        glm::vec2 min(std::round(penX + g.offset.x), std::round(baseline + g.offset.y));
        out.quads.push_back({min, min + g.size, g.uvMin, g.uvMax});
      }
      penX += g.advance;
      if (l == 0) out.caretX.push_back(penX);
    }
    out.size.x = std::max(out.size.x, penX);
  }
  out.lineCount = static_cast<int>(lines.size());
  out.size.y = out.lineHeight * static_cast<float>(out.lineCount);
  return out;
}

}  // namespace rc
