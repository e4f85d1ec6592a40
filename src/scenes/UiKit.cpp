/*
 * Builds the game's common UI parts as named children of a given object, nearly all of them
 * through addPanel and addLabel. Positions are centres on a 1080 by 1920 canvas, so {540, 960} is
 * the middle of the screen. Panels and labels let touches through unless a caller turns
 * raycastTarget on. The returned references point at components of the new objects, so callers can
 * adjust them further while those objects live.
 */
#include "scenes/UiKit.h"

#include "audio/justClick.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quality/randomLoadingImage.h"
#include "scenes/LoadingPictures.h"

namespace rc {

// Text that cannot be read as a colour gives white instead of an error.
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

Image& addShade(GameObject& parent, float alpha) {
  Image& shade =
      addPanel(parent, "shade", {540, 960}, {1080, 1920}, palette::withAlpha(palette::kShade, alpha));
  // Overrides addPanel's default so that the shade keeps touches from what lies beneath it.
  shade.raycastTarget = true;
  return shade;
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

Color readableOn(Color face) {
  const Color ink = palette::colour(palette::kInk);
  const Color paper = palette::colour(palette::kPaper);
  // A tie goes to paper, since ink has to be strictly better.
  return Color::contrast(ink, face) > Color::contrast(paper, face) ? ink : paper;
}

Text& overTheWorld(Text& label) {
  label.backdrop = palette::withAlpha(palette::kInk, 0.72f);
  return label;
}

Button& addButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 position,
                  Vec2 size, Color colour, float fontSize) {
  GameObject& object = parent.addChild(name);
  auto& button = object.addComponent<Button>();
  button.position = position;
  button.size = size;
  button.color = colour;
  // Half the height rounds the ends into full semicircles.
  button.cornerRadius = size.y * 0.5f;
  // A see-through face shows what is behind it, dark in this game's screens and plates: the label
  // is read against the face laid over ink.
  const Color ink = palette::colour(palette::kInk);
  // Ordinary alpha blending for each channel: ink 0.1 under a face of 0.9 at alpha 0.5 gives 0.5.
  // Alpha 1 leaves the face colour as it is.
  const Color face{ink.r + (colour.r - ink.r) * colour.a, ink.g + (colour.g - ink.g) * colour.a,
                   ink.b + (colour.b - ink.b) * colour.a, 1.0f};
  // The label takes the button's own position, not an offset from it.
  Text& text = addLabel(object, "label", label, position, fontSize, readableOn(face), true);
  text.size = size;
  return button;
}

Text& addCoinCounter(GameObject& parent) {
  using namespace palette;
  Color plate = colour(kInk);
  plate.a = 0.8f;
  addPanel(parent, "coinsPlate", {210, 1820}, {340, 110}, plate, 55);
  // White: the coin picture keeps its own colours.
  addPanel(parent, "coinIcon", {100, 1820}, {76, 76}, colour(kPaper), 38).sprite = "coin";
  Text& coins = addLabel(parent, "coinsText", "0", {250, 1820}, 60, colour(kPaper), true);
  coins.size = {220, 90};  // the largest balance, ten digits, is set smaller to stay on the plate
  coins.alignment = TextAlign::Left;
  return coins;
}

LoadingPicture addLoadingPicture(GameObject& canvas, bool shown) {
  using namespace palette;
  GameObject& loading = canvas.addChild("loadingScreen");
  // Set before the children are added, so a hidden picture is assembled under an inactive object.
  loading.setActive(shown);
  // The picture: one theme's poster at random, in its own colours.
  auto& back = addPanel(loading, "back", {540, 960}, {1080, 1920}, colour(kPaper));
  back.raycastTarget = true;  // nothing under the picture takes a touch meanwhile
  back.gameObject().addComponent<randomLoadingImage>().images = loadingPictureNames();
  addLabel(loading, "title", "RAIL CHARGE", {540, 1100}, 110, colour(kPaper), true);
  Color dim = colour(kPaper);
  dim.a = 0.8f;
  Text& text = addLabel(loading, "text", "LOADING", {540, 900}, 52, dim, true);
  Color track = colour(kPaper);
  track.a = 0.2f;
  addPanel(loading, "barBack", {540, 780}, {620, 44}, track, 22);
  // Same place and size as barBack, so the filled part covers the faint track exactly; it starts
  // at 0 and the caller moves it through the returned bar.
  Image& bar = addPanel(loading, "bar", {540, 780}, {620, 44}, colour(kAccent), 22);
  bar.fill = FillMethod::Horizontal;
  bar.setFillAmount(0);
  return {loading, bar, text};
}

// Call it once for a button: each call adds another justClick and another listener.
Button& clicky(Button& button) {
  auto& click = button.gameObject().addComponent<justClick>();
  button.onClick.attach(&click, &justClick::ClickSound);
  return button;
}

}  // namespace rc
