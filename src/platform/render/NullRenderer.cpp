/*
 * Counts a frame's items and living particles instead of drawing them, and answers screenshots
 * with a warning.
 */
#include "platform/render/NullRenderer.h"

#include "platform/log/Log.h"

namespace rc {

void NullRenderer::render(const RenderFrame& frame, const UiDrawList*) {
  // Reset first, because the particle count below is summed up effect by effect.
  stats_ = {};
  stats_.items = static_cast<int>(frame.items.size());
  for (const ParticleEffect* effect : frame.particles) {
    if (effect != nullptr) stats_.particles += static_cast<int>(effect->particles().size());
  }
}

bool NullRenderer::screenshot(const std::filesystem::path& file) {
  log::warn("Render: no picture to save to {} (running without a window)", file.string());
  return false;
}

}  // namespace rc
