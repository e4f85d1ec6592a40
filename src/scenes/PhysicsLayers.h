#pragma once
// PhysicsLayers: the game's physics layers (GameObject::setLayer) and the pairs of them the world
// keeps apart: those whose meeting nothing in the game reacts to. The train and its zones ride
// over the track's zones in every step (the zones only clear scenery off the line); the magnet
// pulls coins and nothing else; the knock-away zone flings scenery and spares the game's own
// objects. The physics never tests such pairs, which was most of a headless run's time.
//
//   world.addSystem(std::make_unique<PhysicsWorld>(gamePhysics()));
//   engine.setLayer(kTrainLayer);   // its colliders never test the track's zones

#include "platform/physics/PhysicsWorld.h"

namespace rc {

inline constexpr int kTrainLayer = 1;      // the engine and the dummy train
inline constexpr int kTrackZoneLayer = 2;  // the zones over the rails
inline constexpr int kMagnetLayer = 3;     // the magnet power-up's reach
inline constexpr int kKnockZoneLayer = 4;  // the zone before the engine's front
inline constexpr int kCoinLayer = 5;       // coins and big coins
inline constexpr int kBarricadeLayer = 6;

/// The game's physics, with those pairs kept apart.
inline PhysicsWorldDef gamePhysics() {
  return {.ignoredLayers = {{kTrainLayer, kTrackZoneLayer},
                            {kMagnetLayer, kTrackZoneLayer},
                            {kMagnetLayer, kBarricadeLayer},
                            {kKnockZoneLayer, kTrackZoneLayer},
                            {kKnockZoneLayer, kCoinLayer},
                            {kKnockZoneLayer, kBarricadeLayer}}};
}

}  // namespace rc
