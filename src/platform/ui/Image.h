#pragma once
// Image: a coloured (optionally pictured, optionally rounded) rectangle that can be partly filled.
//
//   auto& bar = hud.addChild("chargeBar").addComponent<Image>();
//   bar.fill = FillMethod::Horizontal;          // fills from the left edge
//   bar.setFillAmount(charge);                  // clamped to 0..1
//   bar.setColor(Color::fromHtml("#eccc68").value_or(Color::kWhite));
//   bar.sprite = "coin";                        // a picture by name; empty: plain colour

#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/UiElement.h"

namespace rc {

/// How fillAmount cuts the image: not at all, from the left edge, or from the bottom edge.
enum class FillMethod { None, Horizontal, Vertical };

class Image : public UiElement {
 public:
  Image() : UiElement(Kind::Image) {}

  /// Tint of the picture, or the plain colour.
  Color color = Color::kWhite;
  /// Which way fillAmount cuts the rectangle.
  FillMethod fill = FillMethod::None;
  /// Name of the picture drawn tinted by `color`; empty draws the plain colour.
  std::string sprite;
  /// Radius of the rounded corners in canvas units (0: square).
  float cornerRadius = 0.0f;

  /// Same as assigning `color`.
  void setColor(Color c) { color = c; }
  /// Sets the filled share, clamped to 0..1 (a NaN counts as 0).
  void setFillAmount(float amount);
  /// The filled share, in 0..1 (1 by default).
  float fillAmount() const { return fillAmount_; }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace rc
