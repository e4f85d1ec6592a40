// rail-charge: the game's executable — the window game, the headless runner and the save tools.

#include <CLI/CLI.hpp>

#include <iostream>

#include "app/HeadlessRunner.h"
#include "app/SaveCommands.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

int main(int argc, char** argv) {
  CLI::App app{"Rail Charge: hold to charge, release to launch, stop among the coins."};
  rc::RunOptions run;
  bool headless = false;
  bool dev = false;
  std::string dataDir, dumpSave, writeSave;
  app.add_flag("--headless", headless, "Run the game without a window (one physics step per frame)");
  app.add_option("--frames", run.frames, "Frames to run headless")->check(CLI::PositiveNumber);
  app.add_option("--seed", run.seed, "Seed of the random generator");
  app.add_option("--data-dir", dataDir, "Folder of the save file and settings");
  app.add_option("--record", run.recordFile, "Write every pointer down and up with its physics step to FILE");
  app.add_option("--replay", run.replayFile, "Play back a file written by --record");
  app.add_flag("--trace", run.trace, "Print one JSON line per game event");
  app.add_flag("--autoplay", run.autoplay, "Let a computed player press and release");
  app.add_option("--levels", run.levels, "With --autoplay: stop when a run reaches this level")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--dev", dev, "Development build: extra log lines");
  app.add_option("--dump-save", dumpSave, "Print a save file as JSON");
  app.add_option("--write-save", writeSave, "Write a save file from JSON on standard input");
  CLI11_PARSE(app, argc, argv);

  rc::log::setDevelopmentBuild(dev);
  if (!dataDir.empty()) rc::DataFolder::setOverride(dataDir);
  if (!dumpSave.empty()) return rc::runDumpSave(dumpSave);
  if (!writeSave.empty()) return rc::runWriteSave(writeSave, std::cin);
  if (run.autoplay || run.trace) rc::log::setQuiet(true);
  (void)headless;  // the window comes later; until then every run is headless
  return rc::HeadlessRunner(run).run();
}
