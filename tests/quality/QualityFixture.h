#pragma once
// A World with a progress store over a temporary data folder and quality presets it tunes, fed
// frames of a chosen rate as a frame clock would.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "progress/ProgressHandler.h"
#include "progress/SaveSystem.h"
#include "progress/TempDataFolder.h"

namespace rc::test {

class QualityFixture : public ::testing::Test {
 protected:
  void SetUp() override { world_ = std::make_unique<World>(WorldDef{.seed = 3, .maxFixedStepsPerFrame = 8}); }

  void TearDown() override { world_.reset(); }

  /// The live store, its presets at `level`.
  ProgressHandler& addStore(int level) {
    store_ = &world_->createObject("ProgressHandler").addComponent<ProgressHandler>();
    store_->quality = &presets_;
    presets_.setLevel(level, true);
    return *store_;
  }

  /// Frames at `fps` for `seconds` of game time.
  void runAt(double fps, double seconds) {
    const long frames = std::lround(seconds * fps);
    for (long i = 0; i < frames; ++i) world_->advance(1.0 / fps);
  }

  /// The graphics quality of the save file on disk.
  int savedQuality() const {
    auto saved = SaveSystem::LoadProgress();
    return saved ? saved->graphicQuality : -1;
  }

  World& world() { return *world_; }
  QualitySettings& presets() { return presets_; }

 private:
  TempDataFolder data_;
  std::unique_ptr<World> world_;
  QualitySettings presets_;
  ProgressHandler* store_ = nullptr;
};

}  // namespace rc::test
