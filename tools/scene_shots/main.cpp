// scene_shots DIR: the game in a window (run it under xvfb-run), driven to the start-up loader and
// the screens of the lootbox and the collection, with a PNG of each in DIR: loader.png,
// lootbox_idle.png, lootbox_rolling.png, lootbox_new.png, lootbox_duplicate.png,
// collection_owned.png, collection_not_owned.png. Each picture is a fresh game over a scratch data
// folder whose player has 1,800 coins and owns the themes 1 and 3.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/WindowApp.h"
#include "platform/core/SceneIndexes.h"
#include "platform/render/Window.h"
#include "platform/services/AdService.h"
#include "platform/storage/DataFolder.h"
#include "progress/ProgressHandler.h"
#include "skins/LootboxHandler.h"
#include "skins/skinChanger2.h"

namespace {

namespace fs = std::filesystem;
using rc::SceneIndexes;

struct Shot {
  const char* file;
  int scene;  // loaded when the game has started; -1 keeps the loader
  int actFrames;  // frames before `act`
  int shotFrames;  // frames after it, up to the picture
  std::function<void()> act;
};

// A theme drawn in a roll: the next draws of the seeded generator decide it, so the tool makes the
// roll's result sure by what the player owns.
void ownAllBut(int theme) {
  rc::ProgressHandler& store = *rc::ProgressHandler::inst();
  for (int id = 2; id <= 10; ++id) {
    if (id != theme && id != 3) store.boughtSkins.add(rc::BoughtSkins{id});
  }
}

void open() {
  if (auto* h = rc::World::current()->findObjectOfType<rc::LootboxHandler>()) h->openLootbox();
}

int take(rc::Window& window, const fs::path& dir, const Shot& shot) {
  const fs::path data = dir / ".scene_shots_data";
  fs::remove_all(data);
  rc::DataFolder::setOverride(data);
  const int frames = shot.actFrames + shot.shotFrames;
  rc::WindowApp app(window, {.seed = 3,
                             .quality = 3,
                             .screenshotFile = (dir / shot.file).string(),
                             .screenshotAt = frames * rc::World::kFixedStep - 1e-4,
                             .sound = false});
  // A player reaches these screens from the game scene, which has started the ads.
  if (rc::AdService* ads = rc::AdService::find(app.world())) ads->initialize();
  rc::ProgressHandler& store = *rc::ProgressHandler::inst();
  store.coins = 1800;
  store.boughtSkins.add(rc::BoughtSkins{3});
  if (shot.scene >= 0) app.world().loadScene(shot.scene);
  for (int i = 0; i < frames + 10; ++i) {
    if (i == shot.actFrames && shot.act) shot.act();
    if (!app.frame(rc::World::kFixedStep)) break;
  }
  const int code = app.finish();
  fs::remove_all(data);
  std::printf("%s: %s\n", shot.file, code == 0 ? "saved" : "FAILED");
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scene_shots DIR\n");
    return 64;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  auto window = rc::Window::create({.vsync = false});
  if (!window->hasGl()) {
    std::fprintf(stderr, "scene_shots: no OpenGL 3.3 window (run under xvfb-run)\n");
    return 1;
  }
  const int lootbox = rc::sceneIndex(SceneIndexes::LOOTBOX);
  const int collection = rc::sceneIndex(SceneIndexes::COLLECTION);
  const Shot shots[] = {
      {"loader.png", -1, 0, 2, nullptr},
      {"lootbox_idle.png", lootbox, 0, 30, nullptr},
      {"lootbox_rolling.png", lootbox, 20, 40, open},
      {"lootbox_new.png", lootbox, 20, 160,
       [] {
         ownAllBut(8);
         rc::ProgressHandler::inst()->nextNoDuplicates = 1;  // a duplicate draw rolls again
         open();
       }},
      {"lootbox_duplicate.png", lootbox, 60, 100, [] { ownAllBut(0); open(); }},
      {"collection_owned.png", collection, 0, 40, nullptr},
      {"collection_not_owned.png", collection, 10, 70,
       [] {
         auto* row = rc::World::current()->findObjectOfType<rc::skinChanger2>();
         for (int i = 0; i < 4; ++i) row->next();
       }},
  };
  int failures = 0;
  for (const Shot& shot : shots) failures += take(*window, dir, shot) != 0;
  return failures == 0 ? 0 : 1;
}
