#pragma once
// Text: a line (or lines) of text, drawn centred in its rectangle's height.
//
//   auto& score = hud.addChild("scoreText").addComponent<Text>();
//   score.position = {540, 1750};
//   score.size = {900, 160};
//   score.fontSize = 96;
//   score.bold = true;
//   score.text = "- 3 -";

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/UiElement.h"

namespace rc {

enum class TextAlign { Left, Center, Right };

class Text : public UiElement {
 public:
  Text() : UiElement(Kind::Text) {}

  /// What is shown (UTF-8).
  std::string text;
  /// Glyph height in canvas units.
  float fontSize = 48.0f;
  /// Colour of the glyphs.
  Color color = Color::kWhite;
  /// Horizontal placement within the rectangle.
  TextAlign alignment = TextAlign::Center;
  /// Draws the bold face.
  bool bold = false;
  /// A dark copy this many canvas units down-right (0: none), so a label over the 3D view reads on
  /// light ground as well as on dark.
  float shadowOffset = 0.0f;
  /// A rounded plate of this colour just behind the lines, as wide as they are (alpha 0: none),
  /// so a label over the 3D view reads on any ground.
  Color backdrop{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace rc
