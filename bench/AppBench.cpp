// The game in its window at the default 540×960: the time from starting the executable to its
// first presented frame (quality 2, "High"), and the main thread's time, the whole frame's wall
// time and the draw calls of a frame while the autoplayer plays, at each of the six quality levels
// in the starter theme and in every world theme at quality 2. Needs a display: bench/run.sh starts
// a virtual one when there is none.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowApp.h"
#include "platform/log/Log.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "skins/SkinHandler.h"
#include "window/GameProcess.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path scratch(const char* name) {
  fs::path dir = fs::temp_directory_path() / ("rail-charge-bench-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

double percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<long>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// From the moment the executable is started until its first frame is on the screen (the game's
// log line says so), then closed with SIGTERM as a desktop would.
void BM_StartToFirstPresentedFrame(benchmark::State& state) {
  const fs::path dir = scratch("start");
  for (auto _ : state) {
    const Clock::time_point started = Clock::now();
    test::GameProcess game({"--verbose", "--quality", "2", "--data-dir", (dir / "data").string()}, dir / "out.txt");
    if (!game.waitForErrorLine("first frame shown")) {
      state.SkipWithError("the game showed no frame (run under xvfb-run)");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
    game.signal(SIGTERM);
    if (game.exitCode() != 0) {
      state.SkipWithError("the game did not exit cleanly");
      return;
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartToFirstPresentedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// One frame of the window game at the quality level of the first argument, in the world theme of
// the second (worn as with --skin): events, the World's frame,
// the 3D view and the UI drawn and handed to the window. The iteration's time is the main thread's
// CPU time up to presenting; the wall time of that stretch also holds the waits for Mesa's software
// rasteriser, whose threads do the drawing under Xvfb. The whole frame, presenting included, is
// the figure that shows what a quality level costs: a picture drawn straight into the window is
// rasterised while it is presented, one drawn offscreen (scaled or post-processed) before.
void BM_WindowGameFrame(benchmark::State& state) {
  log::setQuiet(true);
  SkinHandler::showRunSkin(static_cast<int>(state.range(1)));
  const fs::path dir = scratch("frame");
  DataFolder::setOverride(dir);
  auto window = Window::create({.vsync = false});
  if (!window->hasGl()) {
    state.SkipWithError("no OpenGL window (run under xvfb-run)");
    return;
  }
  WindowApp app(*window, {.quality = static_cast<int>(state.range(0)), .autoplay = true, .sound = false});
  for (int i = 0; i < 100; ++i) app.frame(World::kFixedStep);
  std::vector<double> cpu;
  std::vector<double> wall;
  std::vector<double> whole;
  int mostDrawCalls = 0;
  double drawCalls = 0;
  double triangles = 0;
  for (auto _ : state) {
    const auto began = std::chrono::steady_clock::now();
    app.frame(World::kFixedStep);
    whole.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    const FrameFigures& f = app.lastFrame();
    state.SetIterationTime(f.cpuSeconds);
    cpu.push_back(f.cpuSeconds);
    wall.push_back(f.wallSeconds);
    mostDrawCalls = std::max(mostDrawCalls, f.drawn.drawCalls);
    drawCalls += f.drawn.drawCalls;
    triangles += f.drawn.triangles;
  }
  state.counters["median_cpu_ms"] = percentile(cpu, 0.5) * 1000;
  state.counters["p95_cpu_ms"] = percentile(cpu, 0.95) * 1000;
  state.counters["max_cpu_ms"] = *std::max_element(cpu.begin(), cpu.end()) * 1000;
  state.counters["median_wall_ms"] = percentile(wall, 0.5) * 1000;
  state.counters["median_frame_ms"] = percentile(whole, 0.5) * 1000;
  state.counters["draw_calls_mean"] = drawCalls / static_cast<double>(cpu.size());
  state.counters["draw_calls_max"] = mostDrawCalls;
  state.counters["triangles_mean"] = triangles / static_cast<double>(cpu.size());
  state.SetLabel(std::string(app.quality().current().name) + ", " + SkinHandler::activeSkin()->name);
  app.finish();
  SkinHandler::showRunSkin(std::nullopt);
  DataFolder::setOverride({});
  fs::remove_all(dir);
}
// Every quality level in the starter theme, then every other theme at quality 2.
void qualitiesAndThemes(benchmark::internal::Benchmark* b) {
  constexpr int kStarterTheme = 1;
  constexpr int kLastTheme = 10;
  for (int quality = 0; quality <= 5; ++quality) b->Args({quality, kStarterTheme});
  for (int theme = kStarterTheme + 1; theme <= kLastTheme; ++theme) b->Args({2, theme});
}
BENCHMARK(BM_WindowGameFrame)
    ->ArgNames({"quality", "theme"})
    ->Apply(qualitiesAndThemes)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace
}  // namespace rc

BENCHMARK_MAIN();
