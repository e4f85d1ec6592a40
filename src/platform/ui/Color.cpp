/*
 * Parses '#' colour strings into float channels and measures lightness; contrast builds on
 * luminance, and fromHtml on hexDigit, whose -1 marks a bad digit.
 */
#include "platform/ui/Color.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rc {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

float Color::luminance() const {
  // Channels are stored gamma-encoded (sRGB), and the weights below hold only for linear light.
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

float Color::contrast(const Color& a, const Color& b) {
  const float la = a.luminance();
  const float lb = b.luminance();
  // Larger over smaller makes the argument order irrelevant; 0.05 keeps the divisor above zero:
  // white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::optional<Color> Color::fromHtml(std::string_view html) {
  if (html.empty() || html.front() != '#') return std::nullopt;
  std::string_view digits = html.substr(1);
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    int high = hexDigit(digits[i]);
    int low = hexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "7b" gives 7 * 16 + 11 = 123, so about 0.482.
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace rc
