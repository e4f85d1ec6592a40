/*
 * Turns a list of scene waypoints into a flat path in two passes. generuj() first has RandomPos()
 * write new z values into the tagged waypoints, then reads all positions back as anchors, so the
 * bends must be set before the anchors are collected. The waypoint objects themselves carry the
 * state between calls.
 */
#include "game/scenery/pathGenereteOnStart.h"

#include <algorithm>

#include "game/Tags.h"
#include "game/track/GameDifficultyController.h"
#include "game/track/TrackPathHolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

namespace rc {

float pathGenereteOnStart::railOffset() {
  // Looked up anew on each call; if no such object is found, the handle from an earlier call is
  // still tried before the default.
  if (GameObject* holder = findObject("GameDifficultyController")) {
    gameDiffController = holder->getComponent<GameDifficultyController>();
  }
  if (const GameDifficultyController* difficulty = gameDiffController.get()) return difficulty->currentRailOffset;
  log::warn("pathGenereteOnStart: no \"GameDifficultyController\"; the random waypoints bend by at most {}",
            GameDifficultyController::kDefaultRailOffset);
  return GameDifficultyController::kDefaultRailOffset;
}

void pathGenereteOnStart::RandomPos(bool _random) {
  // The larger value wins: a band of 0.1 with minRailOffset 0.3 allows bends up to 0.3.
  const float offset = std::max(railOffset(), minRailOffset);
  for (const Handle<GameObject>& handle : waypoints) {
    GameObject* waypoint = handle.get();
    if (!waypoint || !waypoint->compareTag(tag::kRandomWaypoint)) continue;
    // The bends are only seen: they leave the game's own sequence alone.
    const float magnitude = Random::looks().range(kStraight, offset);
    const float side = Random::looks().value();
    Vec3 p = waypoint->transform().position();
    // A magnitude of 0.2 with a side of 0.3 gives z = -0.2, with a side of 0.7 it gives 0.2.
    p.z = _random ? (side < 0.5f ? -magnitude : magnitude) : kStraight;
    waypoint->transform().setPosition(p);
  }
}

void pathGenereteOnStart::generuj(bool _random) {
  if (waypoints.empty()) return;
  RandomPos(_random);
  std::vector<Vec3> anchors;
  for (const Handle<GameObject>& handle : waypoints) {
    if (const GameObject* waypoint = handle.get()) anchors.push_back(waypoint->transform().position());
  }
  TrackPathHolder* holder = trackPath.get();
  // By now the waypoints have already moved; only the path is left unbuilt.
  if (!holder) {
    log::warn("pathGenereteOnStart: no path holder on \"{}\"; the path is not built", gameObject().name());
    return;
  }
  holder->setPath(TrackPath(anchors, closedLoop, PathSpace::XZ));
}

}  // namespace rc
