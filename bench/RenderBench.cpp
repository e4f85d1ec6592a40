// The renderer in a real window, on the renderer's test scene (train, track, trees, particles, HUD):
// the time to the first presented frame, the CPU time of a frame at each quality level, and the
// draw calls per frame. Needs a display: bench/run.sh starts a virtual one when there is none.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "DemoScene.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/render/Fonts.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace rc {
namespace {

void drawFrame(DemoScene& scene, Fonts& fonts, Window& window, Renderer& renderer) {
  CanvasScaler scaler;
  window.pollEvents([](const WindowEvent&) {});
  scene.step(1.0f / 60.0f);
  glm::vec2 size = window.drawableSize();
  UiDrawList ui(fonts, scaler.scaleFactor(size));
  scene.drawUi(ui, scaler.canvasSize(size), 0.5f);
  renderer.render(scene.frame(), &ui);
  window.present();
}

// Opening the window, the renderer, the fonts and the scene, up to the first presented frame.
void BM_FirstFrame(benchmark::State& state) {
  log::setQuiet(true);
  for (auto _ : state) {
    auto window = Window::create({.vsync = false});
    if (!window->hasGl()) {
      state.SkipWithError("no OpenGL window (run under xvfb-run)");
      return;
    }
    auto renderer = Renderer::create(*window);
    Fonts fonts(FontsDef{});
    DemoScene scene;
    drawFrame(scene, fonts, *window, *renderer);
  }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame at the default 540×960 size, at the quality level given by the argument.
void BM_Frame(benchmark::State& state) {
  log::setQuiet(true);
  auto window = Window::create({.vsync = false});
  if (!window->hasGl()) {
    state.SkipWithError("no OpenGL window (run under xvfb-run)");
    return;
  }
  auto renderer = Renderer::create(*window);
  QualitySettings quality;
  quality.setLevel(static_cast<int>(state.range(0)), true);
  renderer->setQuality(quality.current());
  Fonts fonts(FontsDef{});
  DemoScene scene;
  for (int i = 0; i < 10; ++i) drawFrame(scene, fonts, *window, *renderer);
  for (auto _ : state) drawFrame(scene, fonts, *window, *renderer);
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["triangles"] = renderer->stats().triangles;
  state.SetLabel(quality.current().name);
}
BENCHMARK(BM_Frame)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("median",
                        [](const std::vector<double>& v) {
                          std::vector<double> s = v;
                          std::nth_element(s.begin(), s.begin() + static_cast<long>(s.size() / 2), s.end());
                          return s[s.size() / 2];
                        })
    ->Repetitions(3);

}  // namespace
}  // namespace rc

BENCHMARK_MAIN();
