#pragma once
// UiKit: small builders for the game's screens — panels, labels, buttons — in one palette, so
// every screen of the game looks alike. Positions are canvas units (1080×1920 reference) from
// the lower-left corner.

#include <string>

#include "platform/math/Math.h"
#include "platform/ui/Color.h"

namespace rc {

class GameObject;
class Text;
class Image;
class Button;

namespace palette {
/// HTML colour constants of the default theme; `colour` parses one (white on a bad string).
Color colour(const char* html);
/// The same colour with opacity `alpha` (0..1).
Color withAlpha(const char* html, float alpha);
inline constexpr const char* kInk = "#2f3542";       // dark text and panels
inline constexpr const char* kPaper = "#ffffff";     // light text
inline constexpr const char* kAccent = "#ffa502";    // buttons, highlights
inline constexpr const char* kGood = "#2ed573";      // continue, resume
inline constexpr const char* kCoinGold = "#ffd32a";  // coin icon
inline constexpr const char* kShade = "#1e272e";     // dimmed backgrounds
}  // namespace palette

/// A rounded, coloured rectangle.
Image& addPanel(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color colour,
                float cornerRadius = 0);
/// The dimmed full screen behind a card, `alpha` opaque. It takes every touch, so nothing behind it
/// reacts while the card shows.
Image& addShade(GameObject& parent, float alpha);
/// A text line.
Text& addLabel(GameObject& parent, const std::string& name, const std::string& text, Vec2 position,
               float fontSize, Color colour, bool bold = false);
/// Ink or white, whichever reads better on `face`.
Color readableOn(Color face);
/// A label straight over the 3D view: a dark plate as wide as its lines keeps it readable on snow
/// and sand as well as on a night ground.
Text& overTheWorld(Text& label);
/// A rounded button with a centred label in ink or white, whichever reads better on its face.
Button& addButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 position,
                  Vec2 size, Color colour, float fontSize = 56);
/// The same button, clicking audibly.
Button& clicky(Button& button);

/// The player's coins at the top left: a plate, the coin picture and the balance, which is returned.
Text& addCoinCounter(GameObject& parent);

/// The full-screen loading picture every scene change shows: the title, a line of text and a bar.
struct LoadingPicture {
  GameObject& screen;
  Image& bar;
  Text& text;
};
/// Builds the loading picture under `canvas` (drawn over what comes before it), shown or hidden.
LoadingPicture addLoadingPicture(GameObject& canvas, bool shown);

}  // namespace rc
