// rail-charge: the game's executable — the window game, the headless runner and the save tools.

#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>
#include <optional>

#include "app/HeadlessRunner.h"
#include "app/ReplayFile.h"
#include "app/SaveCommands.h"
#include "app/WindowApp.h"
#include "game/flow/RunTrace.h"
#include "platform/log/Log.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "scenes/GameScene.h"
#include "scenes/WorldCatalogue.h"
#include "services/cloud/CloudHandler.h"
#include "skins/SkinHandler.h"

namespace {

// The game in a window; 1 with a message when no window with OpenGL 3.3 can be had.
int runWindowGame(const rc::RunOptions& run, rc::WindowAppDef def, bool framesGiven) {
  if (!run.replayFile.empty()) {
    std::string error;
    auto events = rc::loadReplayFile(run.replayFile, error);
    if (!events) {
      std::cerr << "rail-charge: " << error << "\n";
      return 2;
    }
    def.replay = std::move(*events);
  }
  def.seed = run.seed;
  def.autoplay = run.autoplay;
  def.levels = run.levels;
  def.lootbox = run.lootbox;
  def.missEvery = run.missEvery;
  def.frames = framesGiven ? run.frames : 0;
  def.recordFile = run.recordFile;
  // A run to a screenshot or for a number of frames goes as fast as it can.
  const bool unpaced = !def.screenshotFile.empty() || framesGiven;
  auto window = rc::Window::create({.vsync = !unpaced});
  if (!window->hasGl()) {
    std::cerr << "rail-charge: no window with OpenGL 3.3 could be opened (the line above says why); "
                 "--headless plays without one\n";
    return 1;
  }
  if (run.trace) rc::RunTrace::setSink([](const std::string& line) { std::cout << line << '\n'; });
  int code = 0;
  {
    rc::WindowApp game(*window, def);
    code = game.run();
  }
  rc::RunTrace::setSink({});
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  rc::WindowAppDef window;  // notes the start time first
  CLI::App app{"Rail Charge: hold to charge, release to launch, stop among the coins."};
  rc::RunOptions run;
  bool headless = false;
  bool dev = false;
  std::string dataDir, dumpSave, writeSave, cloudUrl;
  auto* headlessFlag =
      app.add_flag("--headless", headless, "Run the game without a window (one physics step per frame)");
  auto* frames =
      app.add_option("--frames", run.frames, "Frames to run (headless: 600 by default; window: until closed)")
          ->check(CLI::PositiveNumber);
  app.add_option("--seed", run.seed, "Seed of the random generator");
  app.add_option("--data-dir", dataDir, "Folder of the save file and settings");
  app.add_option("--cloud-url", cloudUrl, "Address of the cloud service for this run (https://, or http:// on this machine)");
  app.add_option("--record", run.recordFile, "Write every pointer down and up with its physics step to FILE");
  app.add_option("--replay", run.replayFile, "Play back a file written by --record");
  app.add_flag("--trace", run.trace, "Print one JSON line per game event");
  auto* autoplay = app.add_flag("--autoplay", run.autoplay, "Let a computed player press and release");
  app.add_option("--levels", run.levels, "With --autoplay: stop when a run reaches this level")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--miss-every", run.missEvery,
                 "With --autoplay: every Nth launch goes off with no charge, to meet game overs and continues")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--lootbox", run.lootbox,
               "With --autoplay: after each game over, open lootboxes while the coins last, then play on")
      ->needs(autoplay);
  app.add_option("--quality", window.quality,
                 "Graphics quality 0 (Very Low) to 5 (Ultra); default: the saved one")
      ->check(CLI::Range(0, 5));
  auto* shot = app.add_option("--screenshot", window.screenshotFile,
                              "Save the frame at game time --at as a PNG, then exit")
                   ->excludes(headlessFlag);
  auto* at = app.add_option("--at", window.screenshotAt, "Game time in seconds of the --screenshot frame")
                 ->check(CLI::NonNegativeNumber);
  shot->needs(at);
  at->needs(shot);
  bool noAds = false;
  app.add_flag("--no-ads", noAds, "Turn the house ads off for this run (\"ads\": \"off\" in settings.json does it for good)");
  std::optional<int> skin;
  // The themes are numbered 1 to N in catalogue order; 0 is the ground-only skin, not a world.
  app.add_option("--skin", skin, "Wear world theme ID for this run (the save keeps the chosen one)")
      ->check(CLI::Range(1, rc::worldSkinCatalogue().back().id));
  app.add_flag("--dev", dev, "Development build: extra log lines");
  app.add_option("--slow-frames", window.slowFramesMs,
                 "With --dev: make every frame this many milliseconds longer, as on a slow machine")
      ->check(CLI::Range(0, 1000));
  bool dummyRuns = false;
  app.add_flag("--dummy-runs", dummyRuns,
               "Try each new track piece with a full-charge dummy run; replace it when the run reaches a coin");
  app.add_option("--dump-save", dumpSave, "Print a save file as JSON");
  app.add_option("--write-save", writeSave, "Write a save file from JSON on standard input");
  CLI11_PARSE(app, argc, argv);

  if (window.slowFramesMs > 0 && !dev) {
    std::cerr << "--slow-frames is a development aid: give --dev too\n";
    return 64;
  }
  rc::log::setDevelopmentBuild(dev);
  rc::SkinHandler::showRunSkin(skin);
  rc::gameSceneValues().dummyRuns = dummyRuns;
  if (!dataDir.empty()) rc::DataFolder::setOverride(dataDir);
  rc::CloudHandler::setBaseUrlOverride(cloudUrl);
  if (!dumpSave.empty()) return rc::runDumpSave(dumpSave);
  if (!writeSave.empty()) return rc::runWriteSave(writeSave, std::cin);
  if (run.autoplay || run.trace) rc::log::setQuiet(true);
  // The player's own switch is "ads" in settings.json; this one lasts one run.
  run.ads = !noAds;
  window.ads = run.ads;
  if (headless) return rc::HeadlessRunner(run).run();
  return runWindowGame(run, window, frames->count() > 0);
}
