// render_demo: draws the renderer's test scene in a window and saves a screenshot.
//
//   render_demo [--out FILE] [--quality 0..5] [--frames N] [--size WxH] [--charge 0..1]
//   xvfb-run -s "-screen 0 1280x720x24" build/render/tools/render_demo/render_demo --out shot.png

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "DemoScene.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/render/Fonts.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

int main(int argc, char** argv) {
  std::string out = "render_demo.png";
  int qualityLevel = 2;
  int frames = 90;
  float charge = 0.5f;
  rc::WindowDef def;
  // Arguments are read as pairs of flag and value. A last flag without a value is ignored, and an
  // unknown flag is skipped together with its value.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view flag = argv[i];
    const char* value = argv[i + 1];
    if (flag == "--out") out = value;
    if (flag == "--quality") qualityLevel = std::atoi(value);
    // atoi gives 0 for text that is no number, so the lower bound makes sure that at least one
    // frame is drawn and can be saved.
    if (flag == "--frames") frames = std::max(1, std::atoi(value));
    if (flag == "--charge") charge = static_cast<float>(std::atof(value));
    if (flag == "--size") std::sscanf(value, "%dx%d", &def.width, &def.height);
  }
  def.vsync = false;

  auto window = rc::Window::create(def);
  auto renderer = rc::Renderer::create(*window);
  rc::QualitySettings quality;
  quality.setLevel(qualityLevel, true);
  renderer->setQuality(quality.current());
  rc::Fonts fonts(rc::FontsDef{});
  rc::CanvasScaler scaler;
  rc::DemoScene scene;

  bool running = true;
  for (int f = 0; f < frames && running; ++f) {
    // Once false, running stays false whatever events follow. The current frame is still finished,
    // but quitting before the last one leaves no screenshot.
    window->pollEvents([&](const rc::WindowEvent& e) { running &= e.type != rc::WindowEventType::Quit; });
    // The step is fixed, not measured, so the saved picture depends on the frame count and not on
    // the machine's speed: 90 frames are 1.5 seconds of scene time.
    scene.step(1.0f / 60.0f);
    glm::vec2 size = window->drawableSize();
    // Size and draw list are taken anew each frame, so the HUD follows a resized window.
    rc::UiDrawList ui(fonts, scaler.scaleFactor(size));
    scene.drawUi(ui, scaler.canvasSize(size), charge);
    renderer->render(scene.frame(), &ui);
    if (f == frames - 1) renderer->screenshot(out);
    window->present();
  }
  rc::FrameStats stats = renderer->stats();
  rc::log::info("render_demo: {} at quality \"{}\": {} draw calls, {} triangles, {} particles", out,
                quality.current().name, stats.drawCalls, stats.triangles, stats.particles);
  return 0;
}
