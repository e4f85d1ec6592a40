#pragma once
// EnvironmentSpawner: placed inside a theme's ground piece, dresses the ground with the active
// theme's scenery before its first frame — each spawn rule (EnvironmentObject) scattered at random
// around the spawner or laid in rows — and gives every placed object a destroyMeOnPath, which
// tidies it up (off the track, in or out of water as it must be, the lower precedence of two that
// overlap) while it stays hidden for its first 0.15 s.
//
//   ground.addChild("spawner").addComponent<EnvironmentSpawner>();   // in the theme's ground piece
//
// Rules are walked in order with a precedence counter starting at 1; each rule that is used adds
// 1 and places its objects with that precedence, so later rules win overlaps. Rules marked
// `onlyFirstLevel` are skipped from level 1 on. The setSkin two levels above says whether this is
// the ground a game starts on.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace rc {

struct EnvironmentObject;

class EnvironmentSpawner : public Component {
 public:
  /// Places one scattered object of `env_obj` within ±2.8 along x and ±5 along z of the spawner,
  /// `vyska` above it, with precedence `prio`.
  void spawn(const EnvironmentObject& env_obj, int prio, float vyska, bool _inWater, bool _rotace);
  /// Places `_pocet` row positions of `env_obj` (those in the band |z| < `_ochranyPas` stay empty).
  void spawnInLine(int _pocet, const EnvironmentObject& env_obj, int _prioInLineGen, float vyska,
                   bool _inWater, bool _rotace, float _rozestupyX, float _rozestupyZ, float _ochranyPas,
                   float _sirkaX, bool _immortal, bool _killOther, float _posunX, float _posunZ);

  /// Where the most recent object was placed (world space).
  Vec3 pozice() const { return pozice_; }

 protected:
  void start() override;

 private:
  void generate();
  bool onFirstLevelGround() const;

  Vec3 pozice_{0.0f};
};

}  // namespace rc
