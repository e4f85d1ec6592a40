#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Fonts.h"
#include "platform/render/UiDrawList.h"

namespace rc {
namespace {

Fonts& sharedFonts() {
  static Fonts fonts(FontsDef{});
  return fonts;
}

TEST(Fonts, WidthsAddUpAndBoldIsWider) {
  Fonts& f = sharedFonts();
  ASSERT_TRUE(f.hasFace(false));
  ASSERT_TRUE(f.hasFace(true));
  float one = f.measure("A", 40, false);
  EXPECT_GT(one, 10.0f);
  EXPECT_FLOAT_EQ(f.measure("AAAA", 40, false), 4 * one);
  EXPECT_GT(f.measure("AAAA", 40, true), f.measure("AAAA", 40, false));
  // Hinting rounds each advance to whole pixels, so doubling the size nearly doubles the width.
  EXPECT_NEAR(f.measure("AAAA", 80, false), 2 * f.measure("AAAA", 40, false),
              0.05f * 2 * f.measure("AAAA", 40, false));
}

TEST(Fonts, LayoutBreaksAtNewlinesAndAtSpacesPastTheWidth) {
  Fonts& f = sharedFonts();
  TextLayout one = f.layout("COMBO x3", 40, true);
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_FLOAT_EQ(one.size.y, one.lineHeight);
  EXPECT_EQ(one.quads.size(), 7u);  // the space has no picture

  TextLayout two = f.layout("SCORE:\n12", 40, true);
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_FLOAT_EQ(two.size.y, 2 * two.lineHeight);
  EXPECT_FLOAT_EQ(two.size.x, f.measure("SCORE:", 40, true));

  float word = f.measure("coins", 40, false);
  TextLayout wrapped = f.layout("coins coins coins", 40, false, word * 1.5f);
  EXPECT_EQ(wrapped.lineCount, 3);
  EXPECT_LE(wrapped.size.x, word * 1.5f);
  // Every glyph of a later line sits below the first line.
  EXPECT_GT(wrapped.quads.back().min.y, wrapped.lineHeight);

  TextLayout empty = f.layout("", 40, false);
  EXPECT_EQ(empty.lineCount, 1);
  EXPECT_TRUE(empty.quads.empty());
  EXPECT_EQ(empty.caretX, std::vector<float>{0.0f});
}

TEST(Fonts, CaretPositionsFollowEachCharacter) {
  Fonts& f = sharedFonts();
  TextLayout l = f.layout("ab\xC3\xA9", 30, false);  // "abé": three characters, four bytes
  ASSERT_EQ(l.caretX.size(), 4u);
  EXPECT_FLOAT_EQ(l.caretX[1], f.measure("a", 30, false));
  EXPECT_FLOAT_EQ(l.caretX[3], l.size.x);
}

TEST(Fonts, MissingFilesFallBackToTheOtherFaceThenToInvisibleText) {
  log::Capture capture;
  Fonts oneMissing(FontsDef{.regularPath = "/nonexistent/Regular.ttf"});
  EXPECT_TRUE(oneMissing.hasFace(false));
  EXPECT_TRUE(capture.contains("/nonexistent/Regular.ttf"));
  EXPECT_TRUE(capture.contains("instead"));

  Fonts none(FontsDef{.regularPath = "/nonexistent/a.ttf", .boldPath = "/nonexistent/b.ttf"});
  EXPECT_FALSE(none.hasFace(false));
  EXPECT_TRUE(capture.contains("no font could be loaded"));
  TextLayout l = none.layout("- 12 -", 40, true);
  EXPECT_TRUE(l.quads.empty());
  EXPECT_GT(l.size.x, 0.0f);  // the layout keeps its size so screens do not collapse
  EXPECT_GT(l.lineHeight, 0.0f);
}

TEST(Fonts, BrokenUtf8BecomesReplacementCharacters) {
  struct Case {
    std::string text;
    std::vector<char32_t> expected;
  } cases[] = {
      {"a\xC3\xA9", {U'a', U'\u00E9'}},
      {"\xE2\x82\xAC", {U'\u20AC'}},
      {"\xF0\x9F\x9A\x82", {U'\U0001F682'}},
      {"\xC3", {U'\uFFFD'}},         // cut short at the end
      {"\xC3x", {U'\uFFFD', U'x'}},  // a continuation byte missing
      {"\xFF", {U'\uFFFD'}},
      {"\xED\xA0\x80", {U'\uFFFD', U'\uFFFD', U'\uFFFD'}},  // a surrogate is not a character
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
}

// The atlas keeps one byte a pixel, the alpha of white: each glyph's coverage in its box, clear
// elsewhere, and a white block for plain shapes at the texel whiteUv names.
TEST(Fonts, TheAtlasIsAnAlphaMaskWithTheGlyphsCoverage) {
  Fonts& fonts = sharedFonts();
  const TextLayout layout = fonts.layout("W", 40.0f, true);
  ASSERT_EQ(layout.quads.size(), 1u);
  const Texture& atlas = fonts.atlas();
  ASSERT_EQ(atlas.format(), TextureFormat::Alpha8);
  ASSERT_EQ(atlas.pixels().size(), static_cast<std::size_t>(atlas.width()) * atlas.height());
  auto alpha = [&](glm::vec2 uv) {
    const auto x = static_cast<std::size_t>(uv.x * static_cast<float>(atlas.width()));
    const auto y = static_cast<std::size_t>(uv.y * static_cast<float>(atlas.height()));
    return int{atlas.pixels()[y * static_cast<std::size_t>(atlas.width()) + x]};
  };
  EXPECT_EQ(alpha(fonts.whiteUv()), 255);
  const GlyphQuad& w = layout.quads[0];
  int covered = 0;
  int clear = 0;
  for (float v = w.uvMin.y; v < w.uvMax.y; v += 1.0f / static_cast<float>(atlas.height())) {
    const int a = alpha({(w.uvMin.x + w.uvMax.x) * 0.5f, v});
    covered += a > 200;
    clear += a == 0;
  }
  EXPECT_GT(covered, 0);
  EXPECT_GT(clear, 0);  // the middle of a "W" has gaps between its strokes
  EXPECT_EQ(alpha(w.uvMax + glm::vec2(0.5f / static_cast<float>(atlas.width()))), 0);
}

TEST(Texture, AlphaMasksTakeOneByteAPixel) {
  Texture mask(3, 2, std::vector<std::uint8_t>(6, 0), TextureFormat::Alpha8);
  EXPECT_EQ(mask.bytesPerPixel(), 1);
  const std::uint8_t block[] = {1, 2, 3, 4};
  mask.writePixels(2, 1, 2, 2, block);  // clipped to the one pixel at (2, 1)
  EXPECT_EQ(mask.pixels(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 1}));
  const Texture wrong(2, 2, std::vector<std::uint8_t>(16, 0), TextureFormat::Alpha8);  // RGBA's size
  EXPECT_EQ(wrong.pixels(), std::vector<std::uint8_t>(4, 255));
}

TEST(UiDrawList, ConsecutiveQuadsOfOneKindOnOneTextureShareOneCommand) {
  UiDrawList ui(sharedFonts(), 0.5f);
  ui.panel({{0, 0}, {200, 100}}, {.color = {0, 0, 0, 0.5f}, .radius = 20});
  ui.text({{0, 0}, {200, 100}}, "12", {.size = 40});
  Texture picture(2, 2, std::vector<std::uint8_t>(16, 255));
  ui.image({{0, 0}, {100, 100}}, &picture, glm::vec4(1));
  ui.panel({{0, 0}, {10, 10}}, {});
  ui.image({{0, 0}, {10, 10}}, nullptr, glm::vec4(1), 0.5f);
  struct Run {
    const Texture* texture;
    UiFill fill;
    std::uint32_t firstIndex;
    std::uint32_t indexCount;
  } expected[] = {{nullptr, UiFill::Shape, 0, 6},           // the panel
                  {nullptr, UiFill::Glyph, 6, 6 * 2},       // two glyphs
                  {&picture, UiFill::Picture, 6 * 3, 6},    // the picture
                  {nullptr, UiFill::Shape, 6 * 4, 6 * 2}};  // a panel and a plain bar
  ASSERT_EQ(ui.commands().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const UiCommand& c = ui.commands()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(c.texture, expected[i].texture);
    EXPECT_EQ(c.fill, expected[i].fill);
    EXPECT_EQ(c.firstIndex, expected[i].firstIndex);
    EXPECT_EQ(c.indexCount, expected[i].indexCount);
  }
}

TEST(UiDrawList, ImageFillCutsTheWidthFromTheLeftAndIsClamped) {
  struct Case {
    float fill;
    std::size_t quads;
    float right;
  } cases[] = {{0.5f, 1, 150}, {0.0f, 0, 0}, {-1.0f, 0, 0}, {1.0f, 1, 250}, {7.0f, 1, 250}};
  for (const Case& c : cases) {
    UiDrawList ui(sharedFonts(), 1.0f);
    ui.image({{50, 10}, {200, 40}}, nullptr, glm::vec4(1), c.fill, 20);
    ASSERT_EQ(ui.vertices().size(), 4 * c.quads) << c.fill;
    if (c.quads == 0) continue;
    EXPECT_FLOAT_EQ(ui.vertices()[2].position.x, c.right) << c.fill;
    // Rounded corners belong to the whole bar, not to the filled part.
    EXPECT_FLOAT_EQ(ui.vertices()[0].halfSize.x, 100.0f);
    EXPECT_FLOAT_EQ(ui.vertices()[0].local.x, -100.0f);
  }
}

TEST(UiDrawList, CanvasUnitsAreScaledToPixels) {
  UiDrawList ui(sharedFonts(), 0.5f);
  ui.panel({{100, 200}, {400, 100}}, {.radius = 1000});
  ASSERT_EQ(ui.vertices().size(), 4u);
  EXPECT_FLOAT_EQ(ui.vertices()[0].halfSize.x, 100.0f);
  EXPECT_FLOAT_EQ(ui.vertices()[0].radius, 25.0f);          // clamped to half the shorter side
  EXPECT_NEAR(ui.vertices()[2].position.y, 150.0f, 1.01f);  // grown by the one-pixel soft edge
}

TEST(UiDrawList, PasswordFieldsShowOneStarPerCharacter) {
  Fonts& f = sharedFonts();
  UiDrawList shown(f, 1.0f);
  shown.inputField({.rect = {{0, 0}, {600, 100}}, .text = "p\xC3\xA4ss", .password = true, .focused = false});
  UiDrawList stars(f, 1.0f);
  stars.inputField({.rect = {{0, 0}, {600, 100}}, .text = "****", .focused = false});
  ASSERT_EQ(shown.vertices().size(), stars.vertices().size());
  for (std::size_t i = 0; i < shown.vertices().size(); ++i) {
    EXPECT_EQ(shown.vertices()[i].uv, stars.vertices()[i].uv);
  }
}

TEST(UiDrawList, FocusedFieldsScrollToKeepTheCaretInside) {
  Fonts& f = sharedFonts();
  std::string longText(60, 'w');
  UiDrawList ui(f, 1.0f);
  InputFieldVisual field{.rect = {{0, 0}, {400, 100}}, .text = longText, .focused = true, .caret = 60};
  ui.inputField(field);
  // The caret is the last quad; it lies inside the box, and no glyph spills out of it.
  const UiVertex& caret = ui.vertices()[ui.vertices().size() - 2];
  EXPECT_LT(caret.position.x, 400.0f);
  EXPECT_GT(caret.position.x, 300.0f);
  for (const UiVertex& v : ui.vertices()) {
    if (v.halfSize.x > 1000.0f) {
      EXPECT_LE(v.position.x, 400.0f);
    }
  }
  // With the caret hidden (blink), the caret quad is gone.
  UiDrawList blink(f, 1.0f);
  field.caretVisible = false;
  blink.inputField(field);
  EXPECT_EQ(blink.vertices().size() + 4, ui.vertices().size());
}

TEST(UiDrawList, ButtonStatesChangeTheFace) {
  auto faceOf = [](ButtonState state) {
    UiDrawList ui(sharedFonts(), 1.0f);
    ui.button({.rect = {{0, 0}, {400, 120}}, .label = "PLAY", .state = state});
    // Quads: shadow (if any), face, relief band, label glyphs; the face is the widest opaque one.
    glm::vec4 face{0};
    float widest = 0;
    for (std::size_t q = 0; q < ui.vertices().size(); q += 4) {
      const UiVertex& v = ui.vertices()[q];
      if (v.color.a > 0.5f && v.halfSize.x < 1000.0f && v.halfSize.x > widest && v.color.r > 0.3f) {
        widest = v.halfSize.x;
        face = v.color;
      }
    }
    return std::pair{face, widest};
  };
  auto [normal, normalWidth] = faceOf(ButtonState::Normal);
  auto [hover, hoverWidth] = faceOf(ButtonState::Hover);
  auto [pressed, pressedWidth] = faceOf(ButtonState::Pressed);
  auto [disabled, disabledWidth] = faceOf(ButtonState::Disabled);
  EXPECT_GT(hover.g, normal.g);
  EXPECT_LT(pressed.g, normal.g);
  EXPECT_LT(pressedWidth, normalWidth);
  EXPECT_LT(disabled.a, normal.a);
  EXPECT_FLOAT_EQ(hoverWidth, normalWidth);
}

}  // namespace
}  // namespace rc
