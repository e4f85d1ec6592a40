// The wagons stay on the rails: over many seeded games, through every bend the track generator
// makes up to its widest band, both axles of each wagon stay on the rails' centre line (the engine
// paths of the pieces the rails are laid along).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "app/AutoPlayer.h"
#include "game/flow/GameController.h"
#include "game/track/PathsManager.h"
#include "game/track/TrackPathHolder.h"
#include "game/train/TrainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/storage/DataFolder.h"
#include "scenes/GameLooks.h"
#include "scenes/GameSetup.h"

namespace rc {
namespace {

// Sideways distance in the ground plane from `point` to the rail centre line of `piece`'s "Path".
float offLine(const GameObject& piece, const Vec3& point) {
  const Transform* line = piece.transform().find("Path");
  const TrackPathHolder* rails = line ? line->gameObject().getComponent<TrackPathHolder>() : nullptr;
  if (!rails || rails->length() <= 0) return std::numeric_limits<float>::max();
  const Vec3 onLine = rails->pointAtDistance(rails->closestDistanceAlongPath(point), EndOfPath::Stop);
  return glm::length(Vec2(point.x - onLine.x, point.z - onLine.z));
}

// The same to the nearest rail centre line: the laid pieces', or the hand-made track's behind the
// first piece, where the wagons stand at the start.
float offRails(World& world, const Vec3& point) {
  float nearest = std::numeric_limits<float>::max();
  for (const auto& piece : PathsManager::inst()->pathsHolder->children()) nearest = std::min(nearest, offLine(*piece, point));
  if (const GameObject* start = world.find("level_m")) nearest = std::min(nearest, offLine(*start, point));
  return nearest;
}

// The wagons' axles lie this far before and behind their middle (the wagon mesh's wheels).
constexpr float kAxle = 0.085f;

struct Deviation {
  float worst = 0;
  int level = 0;
};

Deviation playAndMeasure(std::uint64_t seed, int levels) {
  Input::reset();
  GameLooks::setOwnMeshesBuilt(false);
  World world({.seed = seed, .maxFixedStepsPerFrame = 8});
  setUpGameWorld(world);
  world.loadScene(firstSceneIndex());
  AutoPlayer player;
  Deviation d;
  for (int frame = 0; frame < 2000 * levels; ++frame) {
    const GameController* game = GameController::inst();
    if (game && game->Level() >= levels) break;
    for (bool down : player.beforeFrame()) down ? Input::pointerDown({540, 960}) : Input::pointerUp({540, 960});
    world.advance(World::kFixedStep);
    // From the first launch on: the wagons are set on the rails as the scene's first frames run.
    const TrainController* train = TrainController::inst();
    game = GameController::inst();
    if (!train || !game || game->GameStatus() != StatusMW::GAMERUNNING) continue;
    for (const GameObject* wagon : {train->vagon.get(), train->vagon2.get()}) {
      if (!wagon) continue;
      // Its two axles, where the wheels meet the rails.
      for (float axle : {-kAxle, kAxle}) {
        const Vec3 at = wagon->transform().position() + wagon->transform().rotation() * Vec3(0, 0, axle);
        const float off = offRails(world, at);
        if (off > d.worst) d = {off, game->Level()};
      }
    }
  }
  return d;
}

TEST(WagonsOnRails, EveryWagonKeepsToTheRailsCentreLineThroughEveryBend) {
  const auto folder = std::filesystem::temp_directory_path() / ("rail-charge-wagons-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  DataFolder::setOverride(folder);
  // The band reaches its widest by level 10. The rails are 0.16 apart; an axle set along the
  // path's tangent stood up to 0.04 off their middle on the sharpest bends, a wheel on the ballast.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    const Deviation d = playAndMeasure(seed, 24);
    EXPECT_LT(d.worst, 0.01f) << "seed " << seed << ": a wagon " << d.worst << " off the rails' middle at level "
                              << d.level;
  }
  DataFolder::setOverride({});
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rc
