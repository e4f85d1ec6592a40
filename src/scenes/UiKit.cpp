#include "scenes/UiKit.h"

#include "audio/justClick.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rc {

Color palette::colour(const char* html) { return Color::fromHtml(html).value_or(Color::kWhite); }

Color palette::withAlpha(const char* html, float alpha) {
  Color c = colour(html);
  c.a = alpha;
  return c;
}

Image& addPanel(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color colour,
                float cornerRadius) {
  auto& image = parent.addChild(name).addComponent<Image>();
  image.position = position;
  image.size = size;
  image.color = colour;
  image.cornerRadius = cornerRadius;
  image.raycastTarget = false;
  return image;
}

Text& addLabel(GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
               float fontSize, Color colour, bool bold) {
  auto& label = parent.addChild(name).addComponent<Text>();
  label.text = text;
  label.position = position;
  label.size = {1000, fontSize * 1.4f};
  label.fontSize = fontSize;
  label.color = colour;
  label.bold = bold;
  label.raycastTarget = false;
  return label;
}

Button& addButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 position,
                  Vec2 size, Color colour, float fontSize) {
  GameObject& object = parent.addChild(name);
  auto& button = object.addComponent<Button>();
  button.position = position;
  button.size = size;
  button.color = colour;
  button.cornerRadius = size.y * 0.5f;
  Text& text = addLabel(object, "label", label, position, fontSize, palette::colour(palette::kPaper), true);
  text.size = size;
  return button;
}

Button& clicky(Button& button) {
  auto& click = button.gameObject().addComponent<justClick>();
  button.onClick.attach(&click, &justClick::ClickSound);
  return button;
}

}  // namespace rc
