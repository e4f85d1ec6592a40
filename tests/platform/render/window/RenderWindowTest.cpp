// Frames drawn through OpenGL in a real (virtual) window and read back from their screenshots.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <set>
#include <string>

#include "DemoScene.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/render/Fonts.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace rc {
namespace {

// Draws frames in a 540 by 960 window, saves them as PNG files and judges the decoded pixels. The
// fixture's SetUp makes the window and then the renderer; its helpers draw either the demo scene
// with its HUD or a lone triangle, write a screenshot and load it back as a Picture. The tests
// then count distinct colours or white pixels instead of comparing with stored images. Pixels are
// stored row by row, and the areas given to colours() leave out their right and bottom edges.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB

  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::size_t colours(int x0, int y0, int x1, int y1) const {
    std::set<std::uint32_t> seen;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) seen.insert(at(x, y));
    }
    return seen.size();
  }
};

Picture load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  // Asking for 3 channels fixes the stride at three bytes per pixel, whatever the file holds.
  unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
  // An unreadable file gives a picture without pixels, so callers check the size before they index
  // into it.
  if (data == nullptr) return p;
  for (int i = 0; i < p.width * p.height; ++i) {
    // Red goes highest: bytes 0x12, 0x34, 0x56 become 0x123456.
    p.pixels.push_back((std::uint32_t{data[i * 3]} << 16) | (std::uint32_t{data[i * 3 + 1]} << 8) |
                       data[i * 3 + 2]);
  }
  stbi_image_free(data);
  return p;
}

std::filesystem::path shotPath(const std::string& name) {
  std::filesystem::path dir = std::filesystem::path(RC_BINARY_DIR) / "test_shots";
  std::filesystem::create_directories(dir);
  return dir / (name + ".png");
}

class RenderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window = Window::create({.width = 540, .height = 960, .vsync = false});
    // A fatal failure here leaves SetUp before a renderer is made, and GoogleTest then skips the
    // test body.
    ASSERT_TRUE(window->hasGl()) << "no OpenGL 3.3 window (is the test run under a display, as tests/with_display.sh gives?)";
    renderer = Renderer::create(*window);
  }

  Picture drawDemo(int level, const std::string& name) {
    QualitySettings quality;
    quality.setLevel(level, true);
    renderer->setQuality(quality.current());
    glm::vec2 size = window->drawableSize();
    // The draw list is built afresh for each of the three frames, and the screenshot shows the
    // last one.
    for (int i = 0; i < 3; ++i) {
      window->pollEvents([](const WindowEvent&) {});
      scene.step(0.1f);
      UiDrawList ui(fonts, scaler.scaleFactor(size));
      scene.drawUi(ui, scaler.canvasSize(size), 0.5f);
      renderer->render(scene.frame(), &ui);
    }
    // Read back before present(), because OpenGL leaves the back buffer undefined after a swap.
    // EXPECT is used since ASSERT cannot return from a function with a result.
    EXPECT_TRUE(renderer->screenshot(shotPath(name)));
    window->present();
    return load(shotPath(name));
  }

  /// A frame of one unlit triangle in `material` on black, at `level`.
  Picture drawTriangle(const Material& material, const QualityLevel& level, const std::string& name) {
    Mesh triangle;
    triangle.setVertices({{-1, -1, 5}, {0, 1.5f, 5}, {1.3f, -0.8f, 5}});
    triangle.setUvs({{0, 0}, {0.5f, 1}, {1, 0}});
    triangle.setTriangles({0, 1, 2});
    RenderFrame frame;
    frame.camera = {.position = {0, 0, 0}, .background = {0, 0, 0, 1}};
    frame.fog.enabled = false;
    frame.items.push_back({.mesh = &triangle, .materials = {&material, 1}});
    renderer->setQuality(level);
    renderer->render(frame, nullptr);
    EXPECT_TRUE(renderer->screenshot(shotPath(name)));
    return load(shotPath(name));
  }

  /// How many colours a frame of one unlit white triangle on black shows at `level`: two when its
  /// edges are sharp, more when they are smoothed.
  std::size_t triangleColours(const QualityLevel& level, const std::string& name) {
    Picture p = drawTriangle(kWhite, level, name);
    return p.colours(0, 0, p.width, p.height);
  }

  static constexpr QualityLevel kSharp{"test", false, 512, 0, 0, 1.0f, false, 1.0f, false, 1.0f, 0.0f};
  inline static const Material kWhite{.color = {1, 1, 1, 1}, .lit = false, .doubleSided = true};

  // Declared before the renderer so that it is destroyed after it.
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  Fonts fonts{FontsDef{}};
  CanvasScaler scaler;
  DemoScene scene;
};

TEST_F(RenderWindow, EveryQualityLevelDrawsTheSceneAndTheHudInFewDrawCalls) {
  for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
    Picture p = drawDemo(level, "quality_" + std::to_string(level));
    // The size is asserted first because the pixel reads below rely on it.
    ASSERT_EQ(p.width, 540) << level;
    ASSERT_EQ(p.height, 960) << level;
    EXPECT_GT(p.colours(0, 0, p.width, p.height), 500u) << level;
    EXPECT_LT(renderer->stats().drawCalls, 100) << level;
    EXPECT_GT(renderer->stats().triangles, 1000) << level;
    // The score "- 12 -" is white text over the sky in the top band.
    int white = 0;
    // The band is 240 by 70 pixels, 16800 in all, of which more than 200 must be pure white.
    for (int y = 45; y < 115; ++y) {
      for (int x = 150; x < 390; ++x) white += p.at(x, y) == 0xFFFFFF;
    }
    EXPECT_GT(white, 200) << level;
  }
}

// Without multisampling the triangle's edges have only the two colours.
TEST_F(RenderWindow, MultisamplingSmoothsEdges) {
  EXPECT_EQ(triangleColours(kSharp, "msaa_0"), 2u);
  EXPECT_GT(triangleColours({"test", false, 512, 0, 4, 1.0f, false, 1.0f, false, 1.0f, 0.0f}, "msaa_4"), 2u);
}

// The textured program is made for the first frame that puts a picture on a mesh: that frame
// already shows it, over frames of plain meshes before and after.
TEST_F(RenderWindow, APictureOnAMeshShowsFromTheFirstFrameThatHasOne) {
  const std::uint32_t middle = drawTriangle(kWhite, kSharp, "plain").at(270, 480);
  EXPECT_EQ(middle, 0xFFFFFFu);
  Material pictured = kWhite;
  pictured.texture = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{200, 40, 20, 255});
  EXPECT_EQ(drawTriangle(pictured, kSharp, "pictured").at(270, 480), 0xC82814u);
  EXPECT_EQ(drawTriangle(kWhite, kSharp, "plain_again").at(270, 480), 0xFFFFFFu);
}

// Still scenery is merged into one draw after standing still, and the merge then lets its CPU
// points go: every later frame draws it from the GPU copy, to the same picture.
TEST_F(RenderWindow, MergedStillSceneryDrawsTheSamePictureOnceItsPointsAreFreed) {
  std::vector<Mesh> pieces(4);
  RenderFrame frame;
  frame.camera = {.position = {0, 0, 0}, .background = {0, 0, 0, 1}};
  frame.fog.enabled = false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const float x = -1.5f + static_cast<float>(i);
    pieces[i].setVertices({{x - 0.4f, -0.4f, 5}, {x, 0.5f, 5}, {x + 0.4f, -0.4f, 5}});
    pieces[i].setTriangles({0, 1, 2});
    frame.items.push_back({.mesh = &pieces[i], .materials = {&kWhite, 1}});
  }
  renderer->setQuality(kSharp);
  auto draw = [&](const std::string& name) {
    renderer->render(frame, nullptr);
    EXPECT_TRUE(renderer->screenshot(shotPath(name)));
    return load(shotPath(name));
  };
  const Picture apart = draw("still_apart");
  const int apartDraws = renderer->stats().drawCalls;
  Picture merged;
  for (int i = 0; i < 40; ++i) merged = draw("still_merged");
  EXPECT_LT(renderer->stats().drawCalls, apartDraws);
  EXPECT_EQ(renderer->stats().triangles, 4);
  EXPECT_EQ(merged.pixels, apart.pixels);
}

// A picture drawn at half size is stretched to the window: its sharp edge turns into a ramp.
TEST_F(RenderWindow, ARenderScaleBelowOneDrawsTheSceneSmallerAndStretchesIt) {
  EXPECT_EQ(triangleColours(kSharp, "scale_100"), 2u);
  EXPECT_GT(triangleColours({"test", false, 512, 0, 0, 1.0f, false, 0.5f, false, 1.0f, 0.0f}, "scale_50"), 2u);
}

TEST_F(RenderWindow, ATinyWindowStillDrawsAndSaves) {
  // The renderer was created on the old window, so it goes before that window is replaced.
  renderer.reset();
  window = Window::create({.width = 1, .height = 1, .vsync = false});
  ASSERT_TRUE(window->hasGl());
  renderer = Renderer::create(*window);
  Picture p = drawDemo(5, "tiny");
  EXPECT_EQ(p.width, 1);
  EXPECT_EQ(p.height, 1);
}

TEST_F(RenderWindow, AScreenshotThatCannotBeWrittenFailsWithAWarning) {
  drawDemo(0, "before_bad_path");
  // Capturing starts after the drawing, so only the failed save can supply the expected warning.
  log::Capture capture;
  EXPECT_FALSE(renderer->screenshot("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(capture.contains("could not be written"));
}

}  // namespace
}  // namespace rc
