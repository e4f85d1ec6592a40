/*
 * Turns panels, pictures, text and widgets given in canvas units into pixel vertices, indices and
 * draw commands for one frame. The public calls scale their input by scale_, and buttons and input
 * fields are put together from panels and text. Whatever they paint ends in addQuad, which appends
 * to shared buffers and extends the last command or starts a new one, so the order of calls is the
 * order of painting. With recording on, shapes and texts also leave boxes in pixels.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rc {
namespace {

// A half size so large that no corner cut ever reaches the quad: used for glyphs.
constexpr float kNoFrame = 1.0e6f;

glm::vec4 shade(glm::vec4 color, float factor) {
  return {glm::min(glm::vec3(color) * factor, glm::vec3(1.0f)), color.a};
}

// Counts characters, not bytes, so a masked text has one star for each caret step: a two-byte "é"
// counts as 1.
std::size_t codePointCount(std::string_view text) { return decodeUtf8(text).size(); }

// Starts inside out so that the first glyph replaces both corners. With no glyphs it stays so,
// which is why text and recordText check for an empty list first.
struct InkBox {
  glm::vec2 min{std::numeric_limits<float>::max()};
  glm::vec2 max{std::numeric_limits<float>::lowest()};
};

// The pixels the glyphs of a laid-out text cover, placed at `origin`.
InkBox inkBox(glm::vec2 origin, const std::vector<GlyphQuad>& quads) {
  InkBox ink;
  for (const GlyphQuad& q : quads) {
    ink.min = glm::min(ink.min, origin + q.min);
    ink.max = glm::max(ink.max, origin + q.max);
  }
  return ink;
}

}  // namespace

UiDrawList::UiDrawList(Fonts& fonts, float scale) : fonts_(fonts), scale_(scale) {}

void UiDrawList::clear(float scale) {
  scale_ = scale;
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  boxes_.clear();
}

void UiDrawList::addQuad(const Texture* texture, UiFill fill, const Shape& s, glm::vec4 color) {
  if (s.max.x <= s.min.x || s.max.y <= s.min.y || color.a <= 0.0f) return;
  auto base = static_cast<std::uint32_t>(vertices_.size());
  const glm::vec2 corners[4] = {s.min, {s.max.x, s.min.y}, s.max, {s.min.x, s.max.y}};
  const glm::vec2 uvs[4] = {s.uvMin, {s.uvMax.x, s.uvMin.y}, s.uvMax, {s.uvMin.x, s.uvMax.y}};
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back(
        {corners[i], uvs[i], color, corners[i] - s.frameCenter, s.frameHalf, s.radius, s.softness});
  }
  // Only the last command is compared: joining an earlier one would paint this quad beneath shapes
  // added since. A new command must read indices_.size() before the six indices are appended.
  if (commands_.empty() || commands_.back().texture != texture || commands_.back().fill != fill) {
    commands_.push_back({texture, fill, static_cast<std::uint32_t>(indices_.size()), 0});
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  commands_.back().indexCount += 6;
}

// Only the quad grows, not the rounded frame: 100 by 40 pixels with softness 14 gives a 128 by 68
// quad around a 100 by 40 frame.
void UiDrawList::addPlain(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, float softness) {
  glm::vec2 half = (max - min) * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  glm::vec2 uv = fonts_.whiteUv();
  // Grow the quad by the soft edge so the fade outside the edge is not cut off.
  glm::vec2 grow(softness);
  if (recording_ && color.a > 0.0f) boxes_.push_back({UiBox::Kind::Shape, min, max, color});
  addQuad(nullptr, UiFill::Shape, {min - grow, max + grow, uv, uv, min + half, half, r, std::max(softness, 1e-3f)},
          color);
}

// Paints back to front: shadow, outline, face. The outline is a whole plate in its own colour, and
// the smaller face on top leaves its rim showing.
void UiDrawList::panel(UiRect rect, const PanelStyle& style) {
  glm::vec2 min = rect.min * scale_;
  glm::vec2 max = (rect.min + rect.size) * scale_;
  float radius = style.radius * scale_;
  if (style.shadow > 0.0f) {
    // The shadow falls by half its blur: a shadow of 14 at scale 2 is blurred by 28 pixels and
    // sits 14 lower.
    float blur = style.shadow * scale_;
    glm::vec2 drop(0.0f, blur * 0.5f);
    addPlain(min + drop, max + drop, {0.0f, 0.0f, 0.0f, 0.28f * style.color.a}, radius, blur);
  }
  if (style.outline > 0.0f) {
    float width = style.outline * scale_;
    addPlain(min, max, style.outlineColor, radius, 1.0f);
    // The radius shrinks with the inset so both curves share a centre: an outline of 3 at scale 2
    // turns radius 36 into 30.
    min += glm::vec2(width);
    max -= glm::vec2(width);
    radius = std::max(radius - width, 0.0f);
  }
  addPlain(min, max, style.color, radius, 1.0f);
}

void UiDrawList::image(UiRect rect, const Texture* texture, glm::vec4 color, float fillAmount, float radius,
                       bool vertical) {
  // NaN and infinities count as empty, so a ratio such as 0/0 draws nothing.
  float fill = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
  if (fill <= 0.0f) return;
  glm::vec2 min = rect.min * scale_;
  glm::vec2 max = (rect.min + rect.size) * scale_;
  glm::vec2 half = (max - min) * 0.5f;
  float r = std::clamp(radius * scale_, 0.0f, std::min(half.x, half.y));
  // Horizontal: keep the left part; vertical: keep the bottom part (y runs down).
  glm::vec2 from = vertical ? glm::vec2(min.x, max.y - (max.y - min.y) * fill) : min;
  glm::vec2 to = vertical ? max : glm::vec2(min.x + (max.x - min.x) * fill, max.y);
  if (recording_ && color.a > 0.0f) boxes_.push_back({UiBox::Kind::Shape, from, to, color});
  if (texture == nullptr) {
    glm::vec2 uv = fonts_.whiteUv();
    addQuad(nullptr, UiFill::Shape, {from, to, uv, uv, min + half, half, r, 1.0f}, color);
  } else {
    // Texture coordinates are cut by the same share, so the picture is cropped, not squeezed: a
    // vertical fill of 0.25 shows v from 0.75 to 1.
    glm::vec2 uvMin = vertical ? glm::vec2(0.0f, 1.0f - fill) : glm::vec2(0.0f);
    glm::vec2 uvMax = vertical ? glm::vec2(1.0f) : glm::vec2(fill, 1.0f);
    addQuad(texture, UiFill::Picture, {from, to, uvMin, uvMax, min + half, half, r, 1.0f}, color);
  }
}

// Left and Top need no shift. A block wider than its box gets a negative shift when centred and
// overhangs both sides equally. Rounding puts the origin on a whole pixel.
glm::vec2 UiDrawList::alignedOrigin(UiRect rect, glm::vec2 size, const TextStyle& style) const {
  glm::vec2 min = rect.min * scale_;
  glm::vec2 box = rect.size * scale_;
  glm::vec2 at = min;
  if (style.halign == HAlign::Center) at.x += (box.x - size.x) * 0.5f;
  if (style.halign == HAlign::Right) at.x += box.x - size.x;
  if (style.valign == VAlign::Middle) at.y += (box.y - size.y) * 0.5f;
  if (style.valign == VAlign::Bottom) at.y += box.y - size.y;
  return glm::round(at);
}

void UiDrawList::addGlyph(glm::vec2 origin, const GlyphQuad& q, glm::vec4 color) {
  addQuad(nullptr, UiFill::Glyph,
          {origin + q.min, origin + q.max, q.uvMin, q.uvMax, glm::vec2(0.0f), glm::vec2(kNoFrame), 0.0f, 1.0f},
          color);
}

void UiDrawList::addTextPixels(glm::vec2 origin, const TextLayout& layout, glm::vec4 color) {
  for (const GlyphQuad& q : layout.quads) addGlyph(origin, q, color);
}

// A text that does not fit its rectangle (a big number, a long word, one line too many) is set a
// pixel smaller at a time rather than spilling over its card.
TextLayout UiDrawList::fittedLayout(UiRect rect, std::string_view text, const TextStyle& style) {
  const float maxWidth = style.wrap ? rect.size.x * scale_ : 0.0f;
  float pixels = std::max(1.0f, std::round(style.size * scale_));
  TextLayout layout = fonts_.layout(text, pixels, style.bold, maxWidth);
  if (!style.fit) return layout;
  const glm::vec2 room = rect.size * scale_;
  while (pixels > 1.0f && (layout.size.x > room.x + 0.5f || layout.size.y > room.y + 0.5f)) {
    // The ratio jumps close to the right size, and a step of at least one pixel makes the loop
    // end: 40-pixel type 300 wide in 200 of room goes to 26. Wrapped lines may break elsewhere at
    // the new size, hence the fresh layout. At 1 pixel it stops, even if the text is still too
    // large.
    const float shrink = std::min(room.x / layout.size.x, room.y / layout.size.y);
    pixels = std::max(1.0f, std::min(pixels - 1.0f, std::floor(pixels * shrink)));
    layout = fonts_.layout(text, pixels, style.bold, maxWidth);
  }
  return layout;
}

void UiDrawList::text(UiRect rect, std::string_view text, const TextStyle& style) {
  TextLayout layout = fittedLayout(rect, text, style);
  glm::vec2 origin = alignedOrigin(rect, layout.size, style);
  if (style.backdrop.a > 0.0f && !layout.quads.empty()) {
    // Around the letters' ink, wide enough that what lies just beside them is the plate too.
    // The plate's ends are round: it reaches far enough sideways that the ink's corners stay on it.
    const InkBox ink = inkBox(origin, layout.quads);
    const float padY = std::max(7.0f, style.size * 0.15f * scale_);
    // At scale 1 with size 48 and ink 34 tall, padY is 7.2 and the side pad 0.35 × 48.4 + 6, about
    // 22.9.
    const glm::vec2 pad(std::max(14.0f, 0.35f * (ink.max.y - ink.min.y + 2.0f * padY) + 6.0f), padY);
    const std::size_t shapes = boxes_.size();
    addPlain(ink.min - pad, ink.max + pad, style.backdrop, (ink.max.y - ink.min.y) * 0.5f + pad.y, 1.0f);
    // Relabels only a box that addPlain has just added; with recording off there is none, and
    // boxes_ may be empty.
    if (boxes_.size() > shapes) boxes_.back().kind = UiBox::Kind::Backdrop;
  }
  if (style.shadowOffset > 0.0f) {
    glm::vec2 offset(std::max(1.0f, std::round(style.shadowOffset * scale_)));
    addTextPixels(origin + offset, layout, {0.0f, 0.0f, 0.0f, 0.35f * style.color.a});
  }
  addTextPixels(origin, layout, style.color);
  if (recording_) recordText(text, origin, layout.quads, style.color);
}

void UiDrawList::recordText(std::string_view text, glm::vec2 origin, const std::vector<GlyphQuad>& quads,
                            glm::vec4 color) {
  if (quads.empty() || color.a <= 0.0f) return;
  const InkBox ink = inkBox(origin, quads);
  boxes_.push_back({UiBox::Kind::Text, ink.min, ink.max, color, std::string(text)});
}

// The state sets face, rectangle and shadow first; panel, light band and label are then painted in
// that order. Band and label use the changed rectangle, so they follow a pressed face.
void UiDrawList::button(const ButtonVisual& b) {
  glm::vec4 face = b.color;
  UiRect rect = b.rect;
  float shadow = 14.0f;
  switch (b.state) {
    case ButtonState::Normal:
      break;
    case ButtonState::Hover:
      face = shade(face, 1.1f);
      break;
    case ButtonState::Pressed: {
      face = shade(face, 0.82f);
      // 3% comes off every side, so the centre stays put: a width of 200 loses 6 left and right
      // and becomes 188.
      glm::vec2 shrink = rect.size * 0.03f;
      rect = {rect.min + shrink, rect.size - shrink * 2.0f};
      shadow = 5.0f;
      break;
    }
    case ButtonState::Disabled:
      face = {glm::mix(glm::vec3(face), glm::vec3(0.6f), 0.6f), face.a * 0.6f};
      shadow = 0.0f;
      break;
  }
  panel(rect, {.color = face, .radius = b.radius, .shadow = shadow});
  // A lighter band on the upper half gives the face a little relief.
  UiRect band{{rect.min.x + b.radius * 0.5f, rect.min.y + 6.0f},
              {rect.size.x - b.radius, rect.size.y * 0.42f}};
  panel(band, {.color = {1.0f, 1.0f, 1.0f, b.state == ButtonState::Disabled ? 0.05f : 0.16f},
               .radius = b.radius * 0.6f});
  TextStyle label = b.labelStyle;
  if (b.state == ButtonState::Disabled) label.color.a *= 0.6f;
  text(rect, b.label, label);
}

void UiDrawList::inputField(const InputFieldVisual& f) {
  glm::vec4 edge = f.focused ? glm::vec4(0.25f, 0.55f, 0.95f, 1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 0.18f);
  panel(
      f.rect,
      {.color = f.background, .radius = f.radius, .outline = f.focused ? 5.0f : 3.0f, .outlineColor = edge});

  bool empty = f.text.empty();
  std::string shown = f.password ? std::string(codePointCount(f.text), '*') : f.text;
  TextStyle style = f.style;
  if (empty) style.color = {glm::vec3(style.color) * 0.4f + 0.35f, style.color.a * 0.8f};
  TextLayout layout = fonts_.layout(empty ? f.placeholder : shown, style.size * scale_, style.bold);

  float pad = style.size * 0.45f * scale_;
  float left = f.rect.min.x * scale_ + pad;
  float right = (f.rect.min.x + f.rect.size.x) * scale_ - pad;
  // For an empty caretX, size() - 1 wraps to a huge number, but the next line then takes 0 without
  // indexing.
  std::size_t caret = empty ? 0 : std::min(f.caret, layout.caretX.size() - 1);
  float caretX = layout.caretX.empty() ? 0.0f : layout.caretX[caret];
  // Scroll left just enough that the caret stays inside the box.
  float scroll = std::max(0.0f, caretX - (right - left));
  glm::vec2 origin =
      alignedOrigin({f.rect.min + glm::vec2(pad / scale_, 0.0f), f.rect.size}, layout.size, style);
  // Replaces the aligned x; only y is kept. With 200 pixels of room and the caret at 260, scroll
  // is 60 and the caret lands on the right limit.
  origin.x = std::round(left - scroll);
  std::vector<GlyphQuad> drawn;
  for (const GlyphQuad& q : layout.quads) {
    // The list has no clipping, so a glyph crossing either limit is left out whole. The half pixel
    // allows for rounding.
    if (origin.x + q.min.x < left - 0.5f || origin.x + q.max.x > right + 0.5f) continue;
    addGlyph(origin, q, style.color);
    if (recording_) drawn.push_back(q);
  }
  if (recording_) recordText(empty ? f.placeholder : shown, origin, drawn, style.color);
  if (f.focused && f.caretVisible) {
    // Over a placeholder the caret stands at the start, in the field's own text colour, not the
    // greyed one.
    float x = std::round(origin.x + (empty ? 0.0f : caretX));
    float height = layout.lineHeight * 0.9f;
    float top = std::round(f.rect.min.y * scale_ + (f.rect.size.y * scale_ - height) * 0.5f);
    addPlain({x, top}, {x + std::max(2.0f, 3.0f * scale_), top + height}, f.style.color, 0.0f, 1.0f);
  }
}

}  // namespace rc
