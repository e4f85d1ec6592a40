// One track piece as the game makes it at every level: the template copied, its waypoints laid out,
// the engine's and the wagons' paths built, ground laid when needed, and the holders trimmed to four
// pieces and four tiles as the game controller does (so one frame runs per piece to free the oldest).
// Target: below 50 us per piece over 10,000 pieces, with the resident size flat from start to end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "game/track/GameDifficultyController.h"
#include "game/track/PathsManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "scenes/GameLooks.h"
#include "scenes/TrackSetup.h"
#include "scenes/TrackTemplates.h"

namespace {

long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

void trimToFour(rc::GameObject& holder) {
  if (holder.children().size() > 4) rc::destroy(*holder.children().front());
}

// state.range(0): 1 builds the ground tiles' own scenery meshes (hills, trees, rocks) as the
// window game does; 0 measures the track alone, as a headless run plays it.
void generatePiece(benchmark::State& state) {
  rc::log::setQuiet(true);
  rc::GameLooks::setOwnMeshesBuilt(state.range(0) != 0);
  rc::World world({.seed = 7});
  rc::TrackObjects track;
  int level = 0;
  world.registerScene(1, "GAME", [&](rc::World& w) {
    track = rc::addTrack(w, [&](rc::GameDifficultyController& d) { d.levelSource = [&] { return level; }; });
  });
  world.loadScene(1);
  const rc::Template groundTile = rc::groundTileTemplate();
  track.paths->generateNextPath(false);
  track.paths->generateNextPath(true);
  rc::instantiate(groundTile, {track.paths->GroundDistance() - 2.5f, 0, 0}, rc::kIdentityRotation,
                  track.groundHolder);

  const long startKiB = residentKiB();
  long midKiB = 0;
  for (auto _ : state) {
    ++level;
    track.difficulty->increaseDifficulty();
    track.paths->generateNextPath(true);
    track.paths->GenerateNextGround(groundTile, track.groundHolder);
    trimToFour(*track.groundHolder);
    trimToFour(*track.pathsHolder);
    world.advance(0.02);
    if (level == 1000) midKiB = residentKiB();
  }
  const long endKiB = residentKiB();
  state.counters["rss_start_KiB"] = static_cast<double>(startKiB);
  state.counters["rss_end_KiB"] = static_cast<double>(endKiB);
  std::printf("resident size: %ld KiB at the start, %ld KiB after 1,000 pieces, %ld KiB after %d pieces\n",
              startKiB, midKiB, endKiB, level);
  rc::log::setQuiet(false);
  rc::GameLooks::setOwnMeshesBuilt(true);
}
BENCHMARK(generatePiece)->Arg(0)->Arg(1)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
