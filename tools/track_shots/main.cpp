// track_shots DIR: the game in a window (run it under xvfb-run) with its camera turned round to the
// hand-made stretch of line behind the start, which the game's own camera never shows. Two PNGs in
// DIR: track_bent.png, the stretch laid with wide random bends, and track_smoothed.png, the same
// stretch after the smooth power-up has straightened it and laid it again. The bends are widened
// for the picture (the start of a run bends them by at most 0.1 units): the tool straightens the
// waypoints with the band at its widest, rebuilds and relays the track, then buys the smooth.

#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/WindowApp.h"
#include "game/coins/PowerupShop.h"
#include "game/scenery/pathDrawOnStart.h"
#include "game/scenery/pathGenereteOnStart.h"
#include "game/track/GameDifficultyController.h"
#include "game/train/MoveCamera.h"
#include "platform/core/World.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressHandler.h"
#include "scenes/CameraAim.h"

namespace {

namespace fs = std::filesystem;

rc::GameObject& levelPath() {
  return rc::findObject("level_m")->transform().find("Path")->gameObject();
}

// The camera stands beside the start and looks back along the line.
void lookBack() {
  rc::GameObject* camera = rc::findObject("Main Camera");
  if (auto* follow = camera->getComponent<rc::MoveCamera>()) follow->setEnabled(false);
  if (auto* aim = rc::findObject("cameraHolder")->getComponent<rc::CameraAim>()) aim->setEnabled(false);
  camera->transform().setPosition({-1.0f, 2.4f, -2.6f});
  camera->transform().lookAt({-7.0f, 0.0f, 0.0f});
}

void bendWide() {
  rc::GameDifficultyController::inst()->currentRailOffset = 0.6f;
  levelPath().getComponent<rc::pathGenereteOnStart>()->generuj(true);
  for (rc::pathDrawOnStart* layer : levelPath().getComponents<rc::pathDrawOnStart>()) layer->Generate();
}

int take(rc::Window& window, const fs::path& file, int frames, const std::function<void(int)>& act) {
  const fs::path data = file.parent_path() / ".track_shots_data";
  fs::remove_all(data);
  rc::DataFolder::setOverride(data);
  rc::WindowApp app(window, {.seed = 3, .quality = 3, .screenshotFile = file.string(),
                             .screenshotAt = frames * rc::World::kFixedStep - 1e-4, .sound = false});
  rc::ProgressHandler::inst()->coins = 100;
  for (int i = 0; i < frames + 10; ++i) {
    act(i);
    if (!app.frame(rc::World::kFixedStep)) break;
  }
  const int code = app.finish();
  fs::remove_all(data);
  std::printf("%s: %s\n", file.filename().c_str(), code == 0 ? "saved" : "FAILED");
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: track_shots DIR\n");
    return 64;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  auto window = rc::Window::create({.vsync = false});
  if (!window->hasGl()) {
    std::fprintf(stderr, "track_shots: no OpenGL 3.3 window (run under xvfb-run)\n");
    return 1;
  }
  // Frame 5: bends widened and the track laid again; it is merged about 3 s later.
  auto bent = [](int i) {
    if (i == 5) bendWide();
    if (i >= 5) lookBack();
  };
  // Frame 200: the smooth is bought; 5 s later the straight track is laid, 2 s after that merged.
  auto smoothed = [&bent](int i) {
    bent(i);
    if (i == 200) rc::World::current()->findObjectOfType<rc::PowerupShop>()->buy(rc::PowerupShop::Smooth);
  };
  int failures = take(*window, dir / "track_bent.png", 190, bent);
  failures += take(*window, dir / "track_smoothed.png", 200 + 50 * 8, smoothed);
  return failures == 0 ? 0 : 1;
}
