#pragma once
// EnvironmentObject: one scenery spawn rule of a world theme — what to place beside the track, how
// many, scattered at random around the ground's spawner or laid in regular rows, and how the placed
// objects tidy themselves up (EnvironmentSpawner and destroyMeOnPath read it; the themes only hold it).
//
//   EnvironmentObject palms{.objectTemplate = palmTemplate, .number = 4};          // four, scattered
//   EnvironmentObject fence{.objectTemplate = post, .number = 12, .nahodnaRotace = false,
//                           .nahodnaPozice = false, .rozestupyX = 0.5f, .rozestupyZ = 6.0f,
//                           .posunX = -2.5f, .posunZ = -3.0f, .ochranyPasZ = 2.0f,
//                           .prioInLineGenerator = 1};                              // rows of posts
//
// Czech names: nahodna rotace = random rotation, nahodna pozice = random position, rozestupy =
// spacings, sirka = width, posun = shift, ochrany pas = protective band.

#include "platform/core/Template.h"

namespace rc {

struct EnvironmentObject {
  /// What to place; a copy gets a destroyMeOnPath, and needs a trigger collider to tidy up.
  Template objectTemplate{};
  /// Place only while the game is at level 0.
  bool onlyFirstLevel = false;
  /// Below 1: the chance of placing one object; 1 or more: how many.
  float number = 0;
  /// Height above the spawner.
  float positionY = 0;
  /// The object belongs in water: it goes when it touches "notWater", and stays in "water".
  bool inWater = false;
  /// A random turn about the vertical axis when it starts.
  bool nahodnaRotace = true;
  /// Scatter at random (true) or place in rows (false).
  bool nahodnaPozice = true;
  /// Row placement: spacing along x, spacing between rows along z.
  float rozestupyX = 1;
  float rozestupyZ = 1;
  /// Row placement: the x offset at which a row is full.
  float sirkaX = 2.8f;
  /// Row placement: x offset of the first object of every row, z offset of the first row.
  float posunX = 0;
  float posunZ = 0;
  /// Row placement: half-width of the band around the spawner's z that stays empty.
  float ochranyPasZ = 0;
  /// Row placement: precedence among row objects (0 = none).
  int prioInLineGenerator = 0;
  /// Row placement: survives contact with the track.
  bool immortal = false;
  /// Row placement: removes whatever touches it.
  bool killOther = false;
};

}  // namespace rc
