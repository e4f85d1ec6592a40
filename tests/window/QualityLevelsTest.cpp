// What each graphics quality level buys, as the player sees it: the same moment of the same run
// drawn at levels 0 to 5 in a real window. Each level must differ visibly from the one below it
// in at least 5 % of the picture's pixels; the six pictures are kept in
// test_shots/quality/quality_levels.png, a contact sheet of levels 0–2 above and 3–5 below.

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowApp.h"
#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "window/RgbPicture.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// A pixel is seen to differ when one of its channels moved by more than this (of 255).
constexpr int kVisibleStep = 10;
// The moment: the train charging at the foot of its first piece, the engine smoking.
constexpr double kAt = 3.0;

double visiblyDifferent(const RgbPicture& a, const RgbPicture& b) {
  std::size_t differ = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    int most = 0;
    for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgb[i + c] - b.rgb[i + c]));
    differ += most > kVisibleStep;
  }
  return static_cast<double>(differ) / static_cast<double>(a.rgb.size() / 3);
}

// Levels 0–2 in the top row, 3–5 in the bottom one, each at half size.
void writeSheet(const std::vector<RgbPicture>& levels, const fs::path& file) {
  const int w = levels[0].width / 2;
  const int h = levels[0].height / 2;
  std::vector<unsigned char> sheet(static_cast<std::size_t>(w) * 3 * h * 2 * 3);
  for (std::size_t l = 0; l < levels.size(); ++l) {
    const int left = static_cast<int>(l % 3) * w;
    const int top = static_cast<int>(l / 3) * h;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        for (int c = 0; c < 3; ++c) {
          const std::size_t from = (static_cast<std::size_t>(y * 2) * levels[l].width + x * 2) * 3 + c;
          const std::size_t to = (static_cast<std::size_t>(top + y) * w * 3 + left + x) * 3 + c;
          sheet[to] = levels[l].rgb[from];
        }
      }
    }
  }
  stbi_flip_vertically_on_write(0);  // the screenshots left it on: their GL rows run bottom-up
  stbi_write_png(file.c_str(), w * 3, h * 2, 3, sheet.data(), w * 3 * 3);
}

TEST(QualityLevels, EachLevelLooksVisiblyDifferentFromTheOneBelow) {
  const fs::path dir = fs::path(RC_BINARY_DIR) / "test_shots" / "quality";
  fs::remove_all(dir);
  fs::create_directories(dir);
  auto window = Window::create({.vsync = false});
  ASSERT_TRUE(window->hasGl());
  std::vector<RgbPicture> levels;
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    DataFolder::setOverride(dir / "data");
    const fs::path shot = dir / ("level_" + std::to_string(level) + ".png");
    WindowApp app(*window,
                  {.seed = 7, .quality = level, .autoplay = true, .screenshotFile = shot.string(), .screenshotAt = kAt,
                   .sound = false});
    while (app.frame(World::kFixedStep)) {
    }
    EXPECT_EQ(app.finish(), 0);
    DataFolder::setOverride({});
    fs::remove_all(dir / "data");
    levels.push_back(loadRgb(shot));
    ASSERT_EQ(levels.back().width, 540) << "level " << level;
  }
  writeSheet(levels, dir / "quality_levels.png");
  for (std::size_t l = 1; l < levels.size(); ++l) {
    const double share = visiblyDifferent(levels[l - 1], levels[l]);
    std::printf("quality %zu -> %zu: %.1f %% of the pixels visibly different\n", l - 1, l, share * 100);
    EXPECT_GE(share, 0.05) << "level " << l << " against level " << l - 1;
  }
}

}  // namespace
}  // namespace rc
