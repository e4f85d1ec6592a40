#pragma once
// Color: a UI colour with straight (not premultiplied) alpha, each channel in 0..1.
//
//   image.setColor(Color::fromHtml("#7bed9f").value_or(Color::kWhite));
//   text.color = Color::kBlack;
//   Color glass{1, 1, 1, 0.5f};

#include <optional>
#include <string_view>

namespace rc {

struct Color {
  /// Red, green, blue and alpha (opacity), each 0..1; white by default.
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  /// Parses "#rrggbb" or "#rrggbbaa" (hexadecimal digits in either case; alpha 1 when absent).
  /// Anything else — no '#', another length, a non-hexadecimal digit — gives nullopt.
  static std::optional<Color> fromHtml(std::string_view html);

  /// Opaque white and opaque black.
  static const Color kWhite;
  static const Color kBlack;
  /// Fully transparent: the look of a touch surface.
  static const Color kClear;

  /// How light the colour looks (its alpha ignored), 0 for black to 1 for white, as the web's
  /// accessibility guidelines measure it.
  float luminance() const;
  /// The guidelines' contrast of two colours, from 1 (the same lightness) to 21 (black on white).
  static float contrast(const Color& a, const Color& b);

  /// Exact equality of all four channels.
  bool operator==(const Color&) const = default;
};

inline constexpr Color Color::kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::kClear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace rc
