#pragma once
// The UI's two faces (regular and bold DejaVu Sans) and the glyph atlas they share.
//
//   rc::Fonts fonts(rc::FontsDef{});
//   rc::TextLayout line = fonts.layout("- 12 -", 48.0f, /*bold=*/true);
//   // line.size.x is the width in pixels; line.quads point into fonts.atlas()
//   rc::TextLayout para = fonts.layout(message, 32.0f, false, /*maxWidth=*/600.0f);   // wraps at spaces
//
// Glyphs are rasterised by FreeType at whole pixel sizes on first use and packed into one alpha-only
// atlas (white with the glyph's coverage as alpha) whose corner holds a white block for plain
// shapes, so panels and text share one texture and one draw. A missing font file falls back to
// the other face, then to invisible text of the right size, each time with a warning.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace rc {

struct FontsDef {
  std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  /// Side of the square glyph atlas in pixels.
  int atlasSize = 1024;
};

struct GlyphQuad {
  /// Corners in pixels relative to the layout's top-left, y down.
  glm::vec2 min;
  glm::vec2 max;
  glm::vec2 uvMin;
  glm::vec2 uvMax;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  /// Width of the widest line and height of all lines, in pixels.
  glm::vec2 size{0.0f};
  float lineHeight = 0.0f;
  int lineCount = 0;
  /// x of the caret before each character of the first line and after its last one.
  std::vector<float> caretX;
};

class Fonts {
 public:
  /// Opens both faces; no reference to `def` is kept.
  explicit Fonts(const FontsDef& def);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  /// Lays out UTF-8 `text` at `pixelSize` (rounded to whole pixels, at least 1); lines break at
  /// '\n' and, with `maxWidth` > 0, at the last space that keeps a line within it.
  TextLayout layout(std::string_view text, float pixelSize, bool bold, float maxWidth = 0.0f);
  /// Width in pixels of `text` laid out on one line.
  float measure(std::string_view text, float pixelSize, bool bold);
  /// Distance between two baselines at `pixelSize`.
  float lineHeight(float pixelSize, bool bold);

  /// True when the face could be loaded (possibly from the other face's file).
  bool hasFace(bool bold) const;
  /// The shared atlas; its revision changes when glyphs are added.
  const Texture& atlas() const;
  /// Texture coordinate of a white texel of the atlas, for plain shapes.
  glm::vec2 whiteUv() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Splits UTF-8 into code points; a broken sequence gives U+FFFD and goes on after its first byte.
std::vector<char32_t> decodeUtf8(std::string_view text);

}  // namespace rc
