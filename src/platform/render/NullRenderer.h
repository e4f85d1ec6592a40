#pragma once
// A renderer that draws nothing, for headless runs: it still counts what it was given.
//
//   rc::NullRenderer renderer;
//   renderer.render(frame, &ui);
//   renderer.stats().items;            // how many draw items the frame held
//   renderer.screenshot("x.png");      // false, with a warning: there is no picture

#include "platform/render/Renderer.h"

namespace rc {

class NullRenderer final : public Renderer {
 public:
  void setQuality(const QualityLevel& level) override { level_ = level; }
  void render(const RenderFrame& frame, const UiDrawList* ui) override;
  bool screenshot(const std::filesystem::path& file) override;
  FrameStats stats() const override { return stats_; }
  /// The level last applied.
  const QualityLevel& quality() const { return level_; }

 private:
  QualityLevel level_ = QualitySettings::levels()[2];
  FrameStats stats_;
};

}  // namespace rc
