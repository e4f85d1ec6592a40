// track_shots DIR: the game in a window (run it under xvfb-run), waiting for its first launch, with
// the hand-made line ahead beyond the barricade. Two PNGs in DIR: smooth_before.png, the line
// with its random bends, merged; smooth_after.png, the same run 8 s after the smooth power-up was
// bought: the line straightened, laid again and merged, the piece's coins laid anew; jump.png,
// the train high in the air over the second piece of a jump, bought once the run is under way.

#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/WindowApp.h"
#include "game/coins/PowerupShop.h"
#include "game/flow/GameEvents.h"
#include "platform/core/World.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressHandler.h"

namespace {

namespace fs = std::filesystem;

int take(rc::Window& window, const fs::path& file, int frames, const std::function<void(int)>& act) {
  const fs::path data = file.parent_path() / ".track_shots_data";
  fs::remove_all(data);
  rc::DataFolder::setOverride(data);
  rc::WindowApp app(window, {.seed = 3, .quality = 3, .screenshotFile = file.string(),
                             .screenshotAt = frames * rc::World::kFixedStep - 1e-4, .sound = false});
  rc::ProgressHandler::inst()->coins = 200;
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
  auto none = [](int) {};
  // Frame 200: the smooth is bought; 5 s later the straight track is laid, 2 s after that merged.
  auto smoothed = [](int i) {
    if (i == 200) rc::World::current()->findObjectOfType<rc::PowerupShop>()->buy(rc::PowerupShop::Smooth);
  };
  // The run under way (its HUD, not the menu's title), a best score out of reach (no pop-up).
  auto jump = [](int i) {
    if (i == 5) {
      rc::ProgressHandler::inst()->maxScore = 50;
      rc::GameEvents::inst()->GameStarted.invoke();
    }
    if (i == 200) rc::World::current()->findObjectOfType<rc::PowerupShop>()->buy(rc::PowerupShop::Jump);
  };
  int failures = take(*window, dir / "smooth_before.png", 190, none);
  failures += take(*window, dir / "smooth_after.png", 200 + 50 * 8, smoothed);
  // 80 frames into the jump: the train at the top of its second leg, the camera following it.
  failures += take(*window, dir / "jump.png", 200 + 80, jump);
  return failures == 0 ? 0 : 1;
}
