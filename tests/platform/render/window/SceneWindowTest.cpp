// A World with the engine's components, drawn through SceneRenderer and UiRenderer into a window.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <set>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Fonts.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace rc {
namespace {

// Builds a small world of a camera, a light, a green floor, a red box and a canvas with a score
// and a half-filled bar, then checks pixels of its screenshot. SceneRenderer is a system of the
// World and turns the components into a frame; UiRenderer fills a draw list from the same World;
// the Renderer draws both together. The checks sample places where the layout puts the box, the
// bar and the score, so moving an object or the camera means moving its sample point too.
std::shared_ptr<Mesh> floorMesh() {
  auto m = std::make_shared<Mesh>();
  // In this order the first edge crossed with the second points along +y, so the floor faces up.
  m->setVertices({{-20, 0, -20}, {-20, 0, 20}, {20, 0, 20}, {20, 0, -20}});
  m->setIndices({0, 1, 2, 3}, Topology::Quads);
  m->recalculateNormals();
  return m;
}

std::shared_ptr<Mesh> cubeMesh() {
  auto m = std::make_shared<Mesh>();
  std::vector<glm::vec3> p;
  for (int i = 0; i < 8; ++i)
    p.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
  m->setVertices(p);
  // Four indices per face, 24 in all, over eight shared corners; the first four, 0 2 3 1, are the
  // face at z = -0.5. The faces must be set before splitFaces can work on them.
  m->setIndices({0, 2, 3, 1, 4, 5, 7, 6, 0, 4, 6, 2, 1, 3, 7, 5, 2, 6, 7, 3, 0, 1, 5, 4}, Topology::Quads);
  m->splitFaces();
  return m;
}

TEST(SceneWindow, AWorldOfComponentsIsDrawnWithItsHud) {
  auto window = Window::create({.width = 540, .height = 960, .vsync = false});
  ASSERT_TRUE(window->hasGl()) << "no OpenGL 3.3 window (is the test run under a display, as tests/with_display.sh gives?)";
  auto renderer = Renderer::create(*window);
  World world;
  world.addSystem(std::make_unique<SceneRenderer>());

  GameObject& cam = world.createObject("Main Camera");
  cam.addComponent<Camera>().backgroundColor = {0.5f, 0.75f, 0.95f, 1};
  // The position comes first, since the direction towards the target depends on where the camera
  // stands.
  cam.transform().setPosition({0, 4, -8});
  cam.transform().lookAt({0, 0, 0});
  GameObject& sun = world.createObject("Directional Light");
  sun.addComponent<Light>();
  sun.transform().lookAt({0.4f, -1, 0.6f});
  auto& floor = world.createObject("ground").addComponent<MeshRenderer>();
  floor.mesh = floorMesh();
  floor.material().color = {0.4f, 0.75f, 0.3f, 1};
  GameObject& box = world.createObject("Train");
  auto& look = box.addComponent<MeshRenderer>();
  look.mesh = cubeMesh();
  look.material().color = {0.9f, 0.2f, 0.2f, 1};
  box.transform().setPosition({0, 0.5f, 0});

  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  auto& score = canvas.addChild("scoreText").addComponent<Text>();
  score.text = "- 7 -";
  score.fontSize = 120;
  score.bold = true;
  // Two canvas units make one window pixel here and y runs upwards, so the centre lands at pixel x
  // 270, y (1920 - 1750) / 2 = 85, inside the band searched for white below.
  score.position = {540, 1750};
  score.size = {900, 200};
  auto& bar = canvas.addChild("chargeBar").addComponent<Image>();
  bar.position = {540, 300};
  bar.size = {800, 80};
  bar.color = Color::fromHtml("#ff7f50").value_or(Color::kWhite);
  bar.fill = FillMethod::Horizontal;
  // The bar covers pixels 70 to 470 across, and half of it ends at x = 270.
  bar.setFillAmount(0.5f);

  Fonts fonts(FontsDef{});
  Sprites sprites;
  UiRenderer ui;
  UiDrawList list(fonts, 1.0f);
  for (int i = 0; i < 3; ++i) {
    // The world advances first, so the UI and the scene of a frame are both taken from the same
    // state.
    world.advance(0.02);
    ui.draw(world, list, sprites, window->drawableSize());
    renderer->render(world.system<SceneRenderer>()->frame(world), &list);
  }
  std::filesystem::path shot = std::filesystem::path(RC_BINARY_DIR) / "test_shots" / "scene_world.png";
  std::filesystem::create_directories(shot.parent_path());
  ASSERT_TRUE(renderer->screenshot(shot));
  window->present();

  int w = 0;
  int h = 0;
  int n = 0;
  unsigned char* px = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  // Rows run from the top down with three bytes per pixel; x and y must lie inside the picture.
  auto at = [&](int x, int y) {
    const unsigned char* p = px + (static_cast<std::size_t>(y) * w + x) * 3;
    return glm::ivec3(p[0], p[1], p[2]);
  };
  std::set<int> colours;
  // Every third pixel each way is enough: 180 by 320 samples at the full window size.
  for (int y = 0; y < h; y += 3) {
    for (int x = 0; x < w; x += 3) {
      glm::ivec3 c = at(x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  }
  EXPECT_GT(colours.size(), 50u);
  // The camera aims at the origin, where the box only begins; its middle is half a unit higher,
  // hence 20 pixels up.
  glm::ivec3 centre = at(w / 2, h / 2 - 20);  // the red box in the middle of the view
  EXPECT_GT(centre.r, centre.g + 60);
  // Both samples lie at the bar's height, 300 canvas units or 150 pixels above the bottom, at x =
  // 120 and x = 420, on either side of the fill's end.
  glm::ivec3 barLeft = at(w / 2 - 150, h - 150);   // the filled half of the charge bar (orange)
  glm::ivec3 barRight = at(w / 2 + 150, h - 150);  // its empty half shows the ground
  EXPECT_GT(barLeft.r, 200);
  EXPECT_LT(barRight.r, 200);
  int white = 0;  // the score text over the sky
  for (int y = 40; y < 130; ++y) {
    for (int x = 170; x < 370; ++x) white += at(x, y) == glm::ivec3(255);
  }
  EXPECT_GT(white, 300);
  // Freed only after the last use of at(), which reads straight from this buffer.
  stbi_image_free(px);
}

}  // namespace
}  // namespace rc
