/*
 * Keeps one window size for the whole process and derives each canvas's scale from it on demand,
 * so a resize needs no notification.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

Vec2& screen() {
  static Vec2 pixels{1080.0f, 1920.0f};
  return pixels;
}

}  // namespace

void Canvas::setScreenSize(Vec2 pixels) {
  // Written as a negation so that NaN, which fails every such comparison, is refused too.
  if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
    log::warn("UI: screen size {}x{} ignored, keeping {}x{}", pixels.x, pixels.y, screen().x, screen().y);
    return;
  }
  screen() = pixels;
}

Vec2 Canvas::screenSize() { return screen(); }

Vec3 Canvas::centreOf(const GameObject* object) {
  Vec2 size = screen();
  if (const Canvas* canvas = object ? object->getComponent<Canvas>() : nullptr) size = canvas->referenceResolution;
  // Truncated first, then halved as integers: a width of 1081 gives 540, not 540.5.
  const int w = static_cast<int>(size.x);
  const int h = static_cast<int>(size.y);
  return Vec3(static_cast<float>(w / 2), static_cast<float>(h / 2), 0);
}

float Canvas::scaleFactor() const {
  return CanvasScaler{.referenceResolution = referenceResolution, .match = match, .screenMatch = screenMatch}.scaleFactor(
      screen());
}

}  // namespace rc
