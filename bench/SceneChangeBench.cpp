// Scene changes in the window game at quality 2 (run under xvfb-run): the game scene's LOOTBOX
// button to the first presented frame of the lootbox screen, and its BACK button to the first
// frame of the game scene again. Each change is timed on the wall clock from the click to the
// presented frame — the designed 0.33 s wait of the game's buttons included (the lootbox's own
// BACK has none) — and beyond that wait (from the frame that asks for the load); and the longest
// frame of the change.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "app/WindowApp.h"
#include "game/flow/GameController.h"
#include "platform/core/SceneIndexes.h"
#include "platform/log/Log.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressHandler.h"
#include "skins/LootboxHandler.h"

namespace rc {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Change {
  double clickToFrame = 0;  // seconds
  double afterWait = 0;
  double longestFrame = 0;
  // The main thread's CPU time: the frames beyond the wait, and the longest frame of the change
  // (the wall figures also hold the waits for a software rasteriser on a busy machine).
  double afterWaitCpu = 0;
  double longestFrameCpu = 0;
};

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Frames of 0.02 s game time until a frame of `scene` is presented. `waitFrames`: the frames of
// the button's designed wait; the load is asked for in the frame after them.
Change run(WindowApp& app, int scene, int waitFrames, const std::function<void()>& click) {
  Change c;
  const Clock::time_point clicked = Clock::now();
  Clock::time_point asked = clicked;
  click();
  for (int i = 0; i < 200; ++i) {
    const Clock::time_point began = Clock::now();
    if (i == waitFrames) asked = began;
    const bool loading = app.world().activeScene() != scene;
    app.frame(World::kFixedStep);
    c.longestFrame = std::max(c.longestFrame, seconds(Clock::now() - began));
    c.longestFrameCpu = std::max(c.longestFrameCpu, app.lastFrame().cpuSeconds);
    if (i >= waitFrames) c.afterWaitCpu += app.lastFrame().cpuSeconds;
    // The scene is swapped at the end of a frame; the next frame is its first presented one.
    if (!loading) break;
  }
  const Clock::time_point shown = Clock::now();
  c.clickToFrame = seconds(shown - clicked);
  c.afterWait = seconds(shown - asked);
  return c;
}

void BM_GameToLootboxAndBack(benchmark::State& state) {
  log::setQuiet(true);
  const fs::path dir = fs::temp_directory_path() / ("rail-charge-bench-scenes-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  DataFolder::setOverride(dir);
  auto window = Window::create({.vsync = false});
  if (!window->hasGl()) {
    state.SkipWithError("no OpenGL window (run under xvfb-run)");
    return;
  }
  WindowApp app(*window, {.quality = 2, .sound = false});
  for (int i = 0; i < 30; ++i) app.frame(World::kFixedStep);
  const int game = sceneIndex(SceneIndexes::GAME);
  const int lootbox = sceneIndex(SceneIndexes::LOOTBOX);
  Change there, back;
  for (auto _ : state) {
    // The game's own button path (loading picture, 0.33 s, the load) and the lootbox's BACK.
    // 0.33 s of 0.02 s frames: the load is asked for in the 17th frame after the click.
    there = run(app, lootbox, 16, [] { GameController::inst()->goToLootbox(); });
    for (int i = 0; i < 10; ++i) app.frame(World::kFixedStep);
    back = run(app, game, 0, [&app] { app.world().findObjectOfType<LootboxHandler>()->goBack(); });
    for (int i = 0; i < 10; ++i) app.frame(World::kFixedStep);
    state.SetIterationTime(there.clickToFrame + back.clickToFrame);
    state.counters["to_lootbox_ms"] = there.clickToFrame * 1000;
    state.counters["to_lootbox_beyond_wait_ms"] = there.afterWait * 1000;
    state.counters["to_lootbox_longest_frame_ms"] = there.longestFrame * 1000;
    state.counters["to_lootbox_beyond_wait_cpu_ms"] = there.afterWaitCpu * 1000;
    state.counters["to_lootbox_longest_frame_cpu_ms"] = there.longestFrameCpu * 1000;
    state.counters["to_game_ms"] = back.clickToFrame * 1000;
    state.counters["to_game_cpu_ms"] = back.afterWaitCpu * 1000;
    state.counters["to_game_longest_frame_cpu_ms"] = back.longestFrameCpu * 1000;
    state.counters["to_game_longest_frame_ms"] = back.longestFrame * 1000;
  }
  app.finish();
  DataFolder::setOverride({});
  fs::remove_all(dir);
}
BENCHMARK(BM_GameToLootboxAndBack)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace rc

BENCHMARK_MAIN();
