#pragma once
// PhysicsLayers: the game's physics layers (GameObject::setLayer) and the world that keeps them
// apart. The train, its magnet and the dummy train ride over the track's zones in every step, and
// nothing reacts when they meet (the zones clear the line of scenery), so the physics never tests
// them against each other; that was a third of a headless run's time.
//
//   world.addSystem(std::make_unique<PhysicsWorld>(gamePhysics()));
//   engine.setLayer(kTrainLayer);   // its colliders never test the track's zones

#include "platform/physics/PhysicsWorld.h"

namespace rc {

inline constexpr int kTrainLayer = 1;
inline constexpr int kTrackZoneLayer = 2;

/// The game's physics: the train's layer never meets the track zones'.
inline PhysicsWorldDef gamePhysics() { return {.ignoredLayers = {{kTrainLayer, kTrackZoneLayer}}}; }

}  // namespace rc
