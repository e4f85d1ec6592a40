#pragma once
// Maps the UI canvas, laid out for a reference resolution, onto the window.
//
//   rc::CanvasScaler scaler;                       // 1080×1920 portrait reference, match 0.5
//   float k = scaler.scaleFactor({540, 960});      // 0.5: every canvas unit is half a pixel
//   glm::vec2 canvas = scaler.canvasSize({540, 960});   // {1080, 1920}
//   glm::vec2 at = scaler.toCanvas(pointerPixels, {540, 960});
//
// By default the factor is the smaller of the width and height ratios, so the whole reference
// fits on any window and the canvas shows at least the reference both ways (more on a window of
// another shape: UiElement spreads the layout over it). Matching by width or height instead
// blends the two ratios in log space, so a window twice as wide and half as tall as the reference
// keeps the factor at 1 with match 0.5 (and part of the reference may be off the window).

#include <glm/glm.hpp>

namespace rc {

/// How a canvas's reference size is fitted to the window.
enum class ScreenMatch {
  Expand,         ///< the whole reference fits: the canvas grows the other way
  WidthOrHeight,  ///< by `match` between the width and the height
};

struct CanvasScaler {
  /// Size the canvas is laid out for, in canvas units.
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  /// 0 follows the width, 1 the height, in between a blend (ScreenMatch::WidthOrHeight only).
  float match = 0.5f;
  ScreenMatch screenMatch = ScreenMatch::Expand;

  /// Pixels per canvas unit for a window of `screen` pixels; 1 for an empty window.
  float scaleFactor(glm::vec2 screen) const;
  /// The canvas size in canvas units that fills `screen`.
  glm::vec2 canvasSize(glm::vec2 screen) const { return screen / scaleFactor(screen); }
  /// A point in window pixels (top-left origin) in canvas units.
  glm::vec2 toCanvas(glm::vec2 pixels, glm::vec2 screen) const { return pixels / scaleFactor(screen); }
};

}  // namespace rc
