#pragma once
// Maps the UI canvas, laid out for a reference resolution, onto the window.
//
//   rc::CanvasScaler scaler;                       // 1080×1920 portrait reference, match 0.5
//   float k = scaler.scaleFactor({540, 960});      // 0.5: every canvas unit is half a pixel
//   glm::vec2 canvas = scaler.canvasSize({540, 960});   // {1080, 1920}
//   glm::vec2 at = scaler.toCanvas(pointerPixels, {540, 960});
//
// The factor blends the width ratio and the height ratio in log space, so a window twice as wide
// and half as tall as the reference keeps the factor at 1 with match 0.5.

#include <glm/glm.hpp>

namespace rc {

struct CanvasScaler {
  /// Size the canvas is laid out for, in canvas units.
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  /// 0 follows the width, 1 the height, in between a blend.
  float match = 0.5f;

  /// Pixels per canvas unit for a window of `screen` pixels; 1 for an empty window.
  float scaleFactor(glm::vec2 screen) const;
  /// The canvas size in canvas units that fills `screen`.
  glm::vec2 canvasSize(glm::vec2 screen) const { return screen / scaleFactor(screen); }
  /// A point in window pixels (top-left origin) in canvas units.
  glm::vec2 toCanvas(glm::vec2 pixels, glm::vec2 screen) const { return pixels / scaleFactor(screen); }
};

}  // namespace rc
