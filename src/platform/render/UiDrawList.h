#pragma once
// The UI of one frame as textured, rounded quads, ready for the renderer's 2D pass.
//
//   rc::UiDrawList ui(fonts, scaler.scaleFactor(screen));       // canvas units → pixels
//   ui.panel({{40, 60}, {1000, 160}}, {.color = {0, 0, 0, 0.35f}, .radius = 40});
//   ui.text({{40, 60}, {1000, 160}}, "- 12 -", {.size = 96, .bold = true});
//   ui.image(barRect, nullptr, barColor, charge, /*radius=*/20);  // horizontal fill from the left
//   ui.button({.rect = playRect, .label = "PLAY", .state = rc::ButtonState::Hover});
//   renderer.render(frame, &ui);
//
// Rectangles are in canvas units with the origin at the top-left and y down. Every shape is a quad
// whose rounded corners and soft edges are cut in the fragment shader; consecutive quads of the
// same kind (plain shapes, glyphs, pictures) on the same texture become one draw call, and each
// kind has a shader that does only what it needs.

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Fonts.h"
#include "platform/render/Texture.h"

namespace rc {

struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  /// Font size in canvas units.
  float size = 48.0f;
  bool bold = false;
  glm::vec4 color{1.0f};
  HAlign halign = HAlign::Center;
  VAlign valign = VAlign::Middle;
  /// Breaks lines at spaces to stay within the rectangle's width.
  bool wrap = false;
  /// A darker copy drawn this many canvas units down-right (0: none), for text over the 3D view.
  float shadowOffset = 0.0f;
  /// Smaller type, a whole pixel at a time, until the lines fit the rectangle's width and height.
  bool fit = false;
  /// A rounded plate of this colour behind the lines, a little larger than they are (alpha 0: none).
  glm::vec4 backdrop{0.0f};
};

struct PanelStyle {
  glm::vec4 color{1.0f};
  /// Corner radius in canvas units (clamped to half the shorter side).
  float radius = 0.0f;
  /// A soft drop shadow this many canvas units below and blurred as much (0: none).
  float shadow = 0.0f;
  /// An outline of this width in canvas units (0: none), inside the panel's edge.
  float outline = 0.0f;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

enum class ButtonState { Normal, Hover, Pressed, Disabled };

struct ButtonVisual {
  UiRect rect{};
  std::string label{};
  ButtonState state = ButtonState::Normal;
  glm::vec4 color{0.98f, 0.77f, 0.19f, 1.0f};
  TextStyle labelStyle{.size = 56.0f, .bold = true, .color = {0.2f, 0.16f, 0.1f, 1.0f}};
  float radius = 36.0f;
};

struct InputFieldVisual {
  UiRect rect{};
  std::string text{};
  /// Shown in grey while `text` is empty.
  std::string placeholder{};
  /// Draws one '*' per character instead of the text.
  bool password = false;
  bool focused = false;
  /// The caret blinks: the caller says whether it is in its visible half.
  bool caretVisible = true;
  /// Caret position in characters from the start (clamped to the text).
  std::size_t caret = 0;
  TextStyle style{.size = 44.0f, .color = {0.15f, 0.15f, 0.18f, 1.0f}, .halign = HAlign::Left};
  glm::vec4 background{1.0f, 1.0f, 1.0f, 0.95f};
  float radius = 18.0f;
};

struct UiVertex {
  glm::vec2 position;  // pixels, top-left origin
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec2 local;     // pixels from the centre of the shape's full rectangle
  glm::vec2 halfSize;  // of that rectangle, pixels
  float radius;        // pixels
  float softness;      // width of the edge fade, pixels
};

/// What the quads of a run need from the fragment shader.
enum class UiFill {
  Shape,    // a plain colour with cut corners: no texture lookup
  Glyph,    // the glyph atlas's coverage: no corners to cut
  Picture,  // a texture with cut corners
};

struct UiCommand {
  /// Texture of the run; nullptr is the glyph atlas (plain shapes and text).
  const Texture* texture;
  UiFill fill;
  std::uint32_t firstIndex;
  std::uint32_t indexCount;
};

/// What one shape or one text of the list covers, in pixels (top-left origin): a shape its full
/// rectangle, a text the ink of its glyphs (its drop shadow left out). Kept for checks of the layout.
struct UiBox {
  /// A backdrop is the plate a text brings along (TextStyle::backdrop), drawn just before it.
  enum class Kind { Shape, Backdrop, Text };
  Kind kind = Kind::Shape;
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec4 color{1.0f};
  /// The text drawn (texts only).
  std::string text{};
};

class UiDrawList {
 public:
  /// `scale` is pixels per canvas unit (see CanvasScaler); the fonts must outlive the list.
  UiDrawList(Fonts& fonts, float scale);

  /// Empties the list for a new frame with a new scale.
  void clear(float scale);
  /// A plain or rounded rectangle with an optional outline and drop shadow.
  void panel(UiRect rect, const PanelStyle& style);
  /// A picture (nullptr: plain colour) tinted by `color`, cut to `fillAmount` (clamped to 0..1)
  /// of its width from the left (of its height from the bottom when `vertical`); the corners of
  /// the full rectangle are rounded by `radius`.
  void image(UiRect rect, const Texture* texture, glm::vec4 color, float fillAmount = 1.0f,
             float radius = 0.0f, bool vertical = false);
  /// Text placed in `rect` by the style's alignment.
  void text(UiRect rect, std::string_view text, const TextStyle& style);
  /// A button: rounded face tinted by its state (lighter on hover, darker and a little smaller when
  /// pressed, faded when disabled) with a shadow and its label.
  void button(const ButtonVisual& button);
  /// A text box with placeholder, password masking and a caret that the text scrolls to keep in view.
  void inputField(const InputFieldVisual& field);

  /// Keeps a UiBox of every shape and text from the next `clear` on (off by default: the boxes
  /// cost a copy of every text each frame).
  void recordBoxes(bool on) { recording_ = on; }
  /// The boxes in drawing order (later on top), while recording.
  const std::vector<UiBox>& boxes() const { return boxes_; }

  float scale() const { return scale_; }
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<UiCommand>& commands() const { return commands_; }
  Fonts& fonts() { return fonts_; }
  const Fonts& fonts() const { return fonts_; }

 private:
  struct Shape {
    glm::vec2 min;  // pixels
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
    glm::vec2 frameCenter;  // the full rectangle whose corners are rounded
    glm::vec2 frameHalf;
    float radius;
    float softness;
  };

  void addQuad(const Texture* texture, UiFill fill, const Shape& shape, glm::vec4 color);
  void addGlyph(glm::vec2 origin, const GlyphQuad& quad, glm::vec4 color);
  void addPlain(glm::vec2 min, glm::vec2 max, glm::vec4 color, float radius, float softness);
  void addTextPixels(glm::vec2 origin, const TextLayout& layout, glm::vec4 color);
  void recordText(std::string_view text, glm::vec2 origin, const std::vector<GlyphQuad>& quads, glm::vec4 color);
  glm::vec2 alignedOrigin(UiRect rect, glm::vec2 size, const TextStyle& style) const;
  TextLayout fittedLayout(UiRect rect, std::string_view text, const TextStyle& style);

  Fonts& fonts_;
  float scale_;
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiCommand> commands_;
  bool recording_ = false;
  std::vector<UiBox> boxes_;
};

}  // namespace rc
