/*
 * Covers the manual quality button, the removal of post-processing at low levels and the random
 * loading picture. The button tests first put a store at a level, then build the button, whose
 * start code writes the label within one fixed step, and then press it by calling changeQuality.
 * The outcome of a press is read from the presets, the button, the label, the store's particle
 * flag and the save on disk, which must all agree.
 */
#include <algorithm>
#include <set>

#include "QualityFixture.h"
#include "platform/ui/Text.h"
#include "quality/disablePostProccesing.h"
#include "quality/qualitySettings.h"
#include "quality/randomLoadingImage.h"
#include "platform/ui/Image.h"

namespace rc::test {
namespace {

class ManualQualityTest : public QualityFixture {
 protected:
  // Call it after addStore, because the step inside already runs the start code that depends on
  // the level.
  qualitySettings& addButton() {
    GameObject& button = world().createObject("quality");
    label_ = &button.addChild("label").addComponent<Text>();
    // A placeholder that differs from the quality labels, so a test can tell a label that start
    // left alone from one it wrote.
    label_->text = "scene text";
    auto& cycle = button.addComponent<qualitySettings>();
    cycle.btn = label_;
    world().advance(World::kFixedStep);  // start writes the label
    return cycle;
  }
  Text& label() { return *label_; }

 private:
  Text* label_ = nullptr;
};

struct ClickCase {
  int from;
  int to;
  const char* label;
  bool particles;
};

class QualityButtonClick : public ManualQualityTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(QualityButtonClick, CyclesLowMediumHighAndSavesTheLevel) {
  const ClickCase c = GetParam();
  ProgressHandler& store = addStore(c.from);
  qualitySettings& button = addButton();
  button.changeQuality();
  EXPECT_EQ(presets().level(), c.to);
  EXPECT_EQ(button.shownLevel(), c.to);
  EXPECT_EQ(label().text, c.label);
  EXPECT_EQ(store.particle, c.particles);
  EXPECT_EQ(savedQuality(), c.to);
}

// The cycle runs 0, 1, 2 and back to 0. Levels 4 and 5 lie outside it, and a press there also
// leads to 0.
INSTANTIATE_TEST_SUITE_P(EveryStartingLevel, QualityButtonClick,
                         ::testing::Values(ClickCase{0, 1, "Medium quality", true},
                                           ClickCase{1, 2, "High quality", true},
                                           ClickCase{2, 0, "Low quality", false},
                                           ClickCase{4, 0, "Low quality", false},
                                           ClickCase{5, 0, "Low quality", false}));

TEST_F(ManualQualityTest, BeforeItsFirstFrameTheButtonShowsTheLevelInForce) {
  ProgressHandler& store = addStore(0);
  addButton();
  EXPECT_EQ(label().text, "Low quality");
  EXPECT_FALSE(store.particle);
}

TEST_F(ManualQualityTest, ALevelOnlyTheAutomaticTuningReachesLeavesTheSceneLabel) {
  ProgressHandler& store = addStore(4);
  addButton();
  EXPECT_EQ(label().text, "scene text");
  EXPECT_TRUE(store.particle);
}

class PostProcessingAtLevel : public ManualQualityTest,
                              public ::testing::WithParamInterface<std::pair<int, bool>> {};

// The limit is inclusive: with levelToDisable at 1, level 1 loses the object and level 2 keeps it.
TEST_P(PostProcessingAtLevel, IsRemovedUpToLevelToDisable) {
  const auto [level, kept] = GetParam();
  addStore(level);
  // Scene data is in place before the component wakes, as in a scene build.
  GameObject& post = world().createObject("PostProcessing");
  post.setActive(false);
  post.addComponent<disablePostProccesing>().levelToDisable = 1;
  post.setActive(true);
  world().advance(World::kFixedStep);
  EXPECT_EQ(findObject("PostProcessing") != nullptr, kept);
}

INSTANTIATE_TEST_SUITE_P(LevelToDisableOne, PostProcessingAtLevel,
                         ::testing::Values(std::pair{0, false}, std::pair{1, false}, std::pair{2, true},
                                           std::pair{5, true}));

TEST_F(ManualQualityTest, TheLoadingPictureIsOneOfTheScenesPicturesAndEachCanComeUp) {
  const std::vector<std::string> pictures{"loading_a", "loading_b", "loading_c"};
  std::set<std::string> shown;
  // If the picks are even, a given picture stays away for 60 draws with a chance of (2/3)^60,
  // about 3 in 100 billion.
  for (int i = 0; i < 60; ++i) {
    GameObject& loading = world().createObject("loading");
    Image& image = loading.addComponent<Image>();
    loading.addComponent<randomLoadingImage>().images = pictures;
    world().advance(World::kFixedStep);
    ASSERT_NE(std::find(pictures.begin(), pictures.end(), image.sprite), pictures.end());
    shown.insert(image.sprite);
    destroy(loading);
  }
  EXPECT_EQ(shown.size(), pictures.size());
}

}  // namespace
}  // namespace rc::test
