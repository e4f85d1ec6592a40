#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/NullWindow.h"

namespace rc {
namespace {

TEST(NullWindow, AHeadlessDefGivesAWindowWithoutGlThatHandsOverPushedEvents) {
  std::unique_ptr<Window> window = Window::create({.width = 300, .height = 500, .headless = true});
  // Stops the test before the cast below if a real window came back.
  ASSERT_FALSE(window->hasGl());
  auto& null = static_cast<NullWindow&>(*window);
  null.push({.type = WindowEventType::PointerDown, .position = {10, 20}, .button = 1});
  null.push({.type = WindowEventType::Resized, .position = {1, 1}});
  null.push({.type = WindowEventType::Minimized});
  std::vector<WindowEventType> seen;
  window->pollEvents([&](const WindowEvent& e) { seen.push_back(e.type); });
  EXPECT_EQ(seen, (std::vector<WindowEventType>{WindowEventType::PointerDown, WindowEventType::Resized,
                                                WindowEventType::Minimized}));
  // The pushed events also change the window's own state: its size comes from the Resized event.
  EXPECT_EQ(window->drawableSize(), glm::ivec2(1, 1));
  EXPECT_TRUE(window->minimized());
  seen.clear();
  // Polling hands each event over once, so a second poll finds nothing.
  window->pollEvents([&](const WindowEvent& e) { seen.push_back(e.type); });
  EXPECT_TRUE(seen.empty());
}

// SDL's dummy video driver has no OpenGL, like a machine without a GL 3.3 driver.
TEST(Window, WithoutOpenGlTheGameRunsWithoutAWindowAndSaysWhy) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  // Copied because setenv may invalidate the text that getenv points to; later `before` is just
  // compared with null.
  std::string saved = before != nullptr ? before : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  log::Capture capture;
  std::unique_ptr<Window> window = Window::create({.width = 200, .height = 300});
  // Restored before the checks, and unset again if it was unset, so that other tests see the
  // environment they started with.
  if (before != nullptr) {
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
  EXPECT_FALSE(window->hasGl());
  EXPECT_EQ(window->drawableSize(), glm::ivec2(200, 300));
  EXPECT_TRUE(capture.contains("running without a window"));
  EXPECT_NE(dynamic_cast<NullRenderer*>(Renderer::create(*window).get()), nullptr);
}

TEST(NullRenderer, CountsWhatItIsGivenAndRefusesScreenshots) {
  NullWindow window({.headless = true});
  std::unique_ptr<Renderer> renderer = Renderer::create(window);
  Mesh mesh;
  ParticleEffect effect(ParticleDef{.emissionRate = 50});
  // 50 particles a second for 0.1 seconds give the 5 counted below; the null effect in the frame
  // adds none.
  effect.simulate(0.1f, glm::mat4(1.0f));
  RenderFrame frame;
  // Items are counted per entry, so the same mesh twice makes 2.
  frame.items = {{&mesh}, {&mesh}};
  frame.particles = {&effect, nullptr};
  renderer->render(frame, nullptr);
  EXPECT_EQ(renderer->stats().items, 2);
  EXPECT_EQ(renderer->stats().particles, 5);
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  log::Capture capture;
  EXPECT_FALSE(renderer->screenshot("never.png"));
  EXPECT_TRUE(capture.contains("never.png"));
}

}  // namespace
}  // namespace rc
