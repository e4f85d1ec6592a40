// rail-charge: the game's executable — the window game, the headless runner and the save tools.

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayFile.h"
#include "app/SaveCommands.h"
#include "app/ScratchFolder.h"
#include "app/Verifier.h"
#include "app/WatchRun.h"
#include "app/WindowApp.h"
#include "game/flow/RunTrace.h"
#include "platform/log/Log.h"
#include "platform/render/Window.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "scenes/GameScene.h"
#include "scenes/WorldCatalogue.h"
#include "services/cloud/CloudHandler.h"
#include "skins/SkinHandler.h"

namespace {

// The game in a window (`watched`: the service's run a --watch plays, 0: none); 1 with a message
// when no window with OpenGL 3.3 can be had.
int runWindowGame(const rc::RunOptions& run, rc::WindowAppDef def, std::int64_t watched) {
  if (!run.replayFile.empty()) {
    rc::Result<std::shared_ptr<rc::ReplayFile>> replay = rc::ReplayFile::open(run.replayFile);
    if (!replay) {
      std::cerr << "rail-charge: " << replay.error() << "\n";
      return rc::exitcode::kFileFailed;
    }
    def.replay = std::move(replay).value();
  }
  def.seed = run.seed;
  def.autoplay = run.autoplay;
  def.levels = run.levels;
  def.lootbox = run.lootbox;
  def.missEvery = run.missEvery;
  def.frames = run.frames;
  def.recordFile = run.recordFile;
  def.watchedRun = watched;
  // A run to a screenshot or for a number of frames goes as fast as it can.
  const bool unpaced = !def.screenshotFile.empty() || def.frames > 0;
  auto window = rc::Window::create({.vsync = !unpaced});
  if (!window->hasGl()) {
    std::cerr << "rail-charge: no window with OpenGL 3.3 could be opened (the line above says why); "
                 "--headless plays without one\n";
    return rc::exitcode::kNoWindow;
  }
  // On the heap, as the window is: in the browser build the frames go on after this call has
  // given its stack back (platform/core/MainLoop.h).
  auto game = std::make_unique<rc::WindowApp>(*window, def);
  return game->run();
}

// A second copy on the same data folder would overwrite the first one's saves with its own
// older progress; it leaves at once instead.
bool dataFolderInUse(const rc::DataFolderLock& lock) {
  if (lock.inUse()) {
    std::cerr << "rail-charge: the data folder " << lock.file().parent_path().string() << " is in use by "
              << (lock.holder() > 0 ? "process " + std::to_string(lock.holder()) : std::string("another process"))
              << " (another copy of the game); close it first, or give this one its own --data-dir\n";
    return true;
  }
  if (!lock.held()) {
    rc::log::warn("Data folder: no lock on {} ({}); a second copy of the game would not be stopped", lock.file().string(),
                  lock.error());
  }
  return false;
}

// A --data-dir that cannot hold the save (a plain file, a folder that cannot be made or written):
// playing on would lose every bit of progress, so the game says so and does not start.
bool dataFolderUnusable(const rc::CommandLine& options) {
  if (options.dataDir.empty()) return false;
  const std::string why = rc::DataFolder::error();
  if (why.empty()) return false;
  std::cerr << "rail-charge: --data-dir " << rc::DataFolder::path().string() << " cannot be used (" << why
            << "); give it a folder you can write to\n";
  return true;
}

// Every game event as one line on standard output, flushed at once so a pipe sees it as it happens.
void traceToStandardOutput() {
  rc::RunTrace::setSink([](const std::string& line) { std::cout << line << std::endl; });
}

}  // namespace

int main(int argc, char** argv) {
  rc::CommandLine options;  // its window definition notes the start time first
  if (auto code = rc::parseCommandLine(argc, argv, options, std::cout, std::cerr)) return *code;

  // The verifier touches nothing of the player's: no log file, no data folder, no lock.
  if (!options.verify.empty()) {
    return rc::runVerify(
        {.file = options.verify, .cpuSeconds = options.verifyCpuSeconds, .memoryMiB = options.verifyMemoryMiB}, std::cout);
  }
  rc::log::setDevelopmentBuild(options.dev);
  rc::log::setVerbose(options.verbose);
  rc::gameSceneValues().dummyRuns = options.dummyRuns;
  rc::SkinHandler::showRunSkin(options.skin);
  rc::log::openFile(rc::DataFolder::logFile());
  if (!options.dataDir.empty()) rc::DataFolder::setOverride(options.dataDir);
  rc::CloudHandler::setBaseUrlOverride(options.cloudUrl);
  if (!options.dumpSave.empty()) return rc::runDumpSave(options.dumpSave);
  // A watched run plays in a folder of its own, which lasts as long as the run.
  std::optional<rc::ScratchFolder> watchFolder;
  if (options.watch > 0) {
    watchFolder.emplace("rail-watch");
    if (auto code = rc::prepareWatch(options, watchFolder->path(), std::cerr)) return *code;
  }

  if (options.writeSave.empty() && dataFolderUnusable(options)) return rc::exitcode::kFileFailed;
  // --write-save locks the folder of the file it writes: a game playing on that save holds it.
  const std::filesystem::path folder = options.writeSave.empty()
                                           ? rc::DataFolder::path()
                                           : std::filesystem::absolute(options.writeSave).parent_path();
  const rc::DataFolderLock lock(folder);
  if (dataFolderInUse(lock)) return rc::exitcode::kDataFolderInUse;
  if (!options.writeSave.empty()) return rc::runWriteSave(options.writeSave, std::cin);
  if (options.run.trace) traceToStandardOutput();
  const int code = options.headless ? rc::HeadlessRunner(options.run).run() : runWindowGame(options.run, options.window, options.watch);
  rc::RunTrace::setSink({});
  return code;
}
