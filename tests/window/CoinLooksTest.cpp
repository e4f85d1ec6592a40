// A coin reads as a coin in every world: drawn in a real window, the coins of the first piece
// show gold pixels (bright, warm, little blue) under each theme's own light, the violet neon of
// Neon Drive and the night skies included. The pictures are kept in test_shots/coins/.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowApp.h"
#include "game/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "scenes/WorldCatalogue.h"
#include "skins/SkinHandler.h"
#include "window/RgbPicture.h"

namespace rc {
namespace {

namespace fs = std::filesystem;

// Where a world point lands in a picture of `size` pixels (top-left origin); nothing behind the eye.
std::optional<glm::ivec2> onPicture(const CameraView& camera, glm::vec3 point, glm::ivec2 size) {
  const glm::vec3 local = glm::inverse(camera.rotation) * (point - camera.position);
  if (local.z <= 0) return std::nullopt;
  const float up = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  const float across = up * static_cast<float>(size.x) / static_cast<float>(size.y);
  const float x = 0.5f + 0.5f * local.x / local.z / across;
  const float y = 0.5f - 0.5f * local.y / local.z / up;
  return glm::ivec2(glm::vec2(x, y) * glm::vec2(size));
}

// Bright, warm and with little blue: a gold a player takes for a coin (a brown one is too dark).
bool gold(const unsigned char* p) {
  const int r = p[0], g = p[1], b = p[2];
  return r >= 200 && g >= 150 && g <= r - 15 && r - b >= 120;
}

// A coin's face covers dozens of pixels at this distance; a stray warm pixel is not a coin.
constexpr int kGoldPixels = 15;

TEST(CoinLooks, EveryWorldsCoinsShowGold) {
  const fs::path dir = fs::path(RC_BINARY_DIR) / "test_shots" / "coins";
  fs::create_directories(dir);
  auto window = Window::create({.vsync = false});
  ASSERT_TRUE(window->hasGl());
  for (const WorldSkin& theme : worldSkinCatalogue()) {
    SCOPED_TRACE(theme.name);
    DataFolder::setOverride(dir / "data");
    SkinHandler::showRunSkin(theme.id);
    const fs::path shot = dir / ("theme_" + std::to_string(theme.id) + ".png");
    std::vector<glm::vec3> coins;
    CameraView camera;
    {
      WindowApp app(*window, {.seed = 7, .quality = 2, .screenshotFile = shot.string(), .screenshotAt = 1e6,
                              .sound = false});
      for (int i = 0; i < 90; ++i) ASSERT_TRUE(app.frame(World::kFixedStep));
      app.screenshotNextFrame();
      // The picture's frame: the coins and the camera as it draws them.
      for (GameObject* coin : app.world().findWithTag(tag::kCoin)) {
        const Transform* look = coin->transform().find("look");
        coins.push_back((look ? *look : coin->transform()).position());
      }
      EXPECT_FALSE(app.frame(World::kFixedStep));
      camera = app.world().system<SceneRenderer>()->frame(app.world()).camera;
      EXPECT_EQ(app.finish(), 0);
    }
    SkinHandler::showRunSkin(std::nullopt);
    DataFolder::setOverride({});
    fs::remove_all(dir / "data");
    ASSERT_FALSE(coins.empty());
    const RgbPicture picture = loadRgb(shot);
    ASSERT_FALSE(picture.empty());
    const int w = picture.width, h = picture.height;
    int goldCoins = 0;
    std::string where;
    for (const glm::vec3& coin : coins) {
      const auto at = onPicture(camera, coin, {w, h});
      if (!at) continue;
      where += " (" + std::to_string(at->x) + ", " + std::to_string(at->y) + ")";
      int seen = 0;
      for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
          const int x = at->x + dx, y = at->y + dy;
          if (x >= 0 && y >= 0 && x < w && y < h) seen += gold(picture.pixel(x, y));
        }
      }
      goldCoins += seen >= kGoldPixels;
    }
    EXPECT_EQ(goldCoins, static_cast<int>(coins.size())) << "coins that show no gold; they are at" << where;
  }
}

}  // namespace
}  // namespace rc
