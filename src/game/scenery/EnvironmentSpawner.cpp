/*
 * Walks the active theme's rules once at start and sends each to one of two placers. spawn()
 * scatters an object at a random offset, while spawnInLine() fills a grid row by row. Both parent
 * the copy to the spawner and hand the rule's settings to a destroyMeOnPath, which settles the
 * overlaps later. Without an active theme nothing is placed.
 */
#include "game/scenery/EnvironmentSpawner.h"

#include <cmath>

#include "game/flow/GameController.h"
#include "game/scenery/destroyMeOnPath.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "skins/SkinHandler.h"
#include "skins/setSkin.h"

namespace rc {
namespace {

// How far a scattered object may land from the spawner, along x and along z.
constexpr float kScatterX = 2.8f;
constexpr float kScatterZ = 5.0f;

// `magnitude` with its sign flipped when `sign` is below 0.5.
float signedBy(float sign, float magnitude) { return sign < 0.5f ? -magnitude : magnitude; }

}  // namespace

void EnvironmentSpawner::start() { generate(); }

// Looks for setSkin on the grandparent; a missing parent, grandparent or component counts as not
// being the first ground.
bool EnvironmentSpawner::onFirstLevelGround() const {
  const Transform* ground = transform().parent() ? transform().parent()->parent() : nullptr;
  const setSkin* piece = ground ? ground->gameObject().getComponent<setSkin>() : nullptr;
  return piece && piece->firstLevel;
}

void EnvironmentSpawner::generate() {
  const WorldSkin* skin = SkinHandler::activeSkin();
  if (!skin) return;
  const GameController* game = GameController::inst();
  const int level = game ? game->Level() : 0;
  int precedence = 1;
  for (const EnvironmentObject& rule : skin->objects) {
    if (rule.onlyFirstLevel && level != 0) continue;
    // Raised before use, so the first used rule gets 2. A rule that then fails its chance roll
    // still takes its number, while one skipped by level does not.
    ++precedence;
    // A number below 1 is a chance for a single object: 0.3 places it about three times in ten.
    if (rule.number < 1) {
      const bool placed = Random::looks().value() <= rule.number;
      if (rule.onlyFirstLevel) {
        if (placed && !onFirstLevelGround())
          spawn(rule, precedence, rule.positionY, rule.inWater, rule.nahodnaRotace);
      } else if (placed) {
        // On this path the rule's own water and rotation settings are not used: the object counts
        // as dry and is turned.
        spawn(rule, precedence, rule.positionY, false, true);
      }
    } else if (rule.nahodnaPozice) {
      // A fractional number rounds up here: 2.5 gives three objects.
      for (int k = 1; static_cast<float>(k - 1) < rule.number; ++k) {
        spawn(rule, precedence, rule.positionY, rule.inWater, rule.nahodnaRotace);
      }
    } else {
      // The cast drops the fraction, so 2.5 gives two positions. Rows carry the rule's own
      // prioInLineGenerator instead of the running precedence.
      spawnInLine(static_cast<int>(rule.number), rule, rule.prioInLineGenerator, rule.positionY, rule.inWater,
                  rule.nahodnaRotace, rule.rozestupyX, rule.rozestupyZ, rule.ochranyPasZ, rule.sirkaX,
                  rule.immortal, rule.killOther, rule.posunX, rule.posunZ);
    }
  }
}

void EnvironmentSpawner::spawn(const EnvironmentObject& env_obj, int prio, float vyska, bool _inWater,
                               bool _rotace) {
  const Vec3 p = transform().position();
  // Each draw has its own statement to fix the order; C++ leaves the order of function arguments
  // open, which could change the layout a seed gives.
  const float s1 = Random::looks().value();
  const float dx = Random::looks().range(0.0f, kScatterX);
  const float s2 = Random::looks().value();
  const float dz = Random::looks().range(0.0f, kScatterZ);
  pozice_ = {p.x + signedBy(s1, dx), p.y + vyska, p.z + signedBy(s2, dz)};
  GameObject* copy = instantiate(env_obj.objectTemplate, pozice_, kIdentityRotation, &gameObject());
  if (!copy) return;
  auto& tidy = copy->addComponent<destroyMeOnPath>();
  // priorityInLine keeps its 0, which makes destroyMeOnPath compare this object by priority.
  tidy.priority = prio;
  tidy.inWater = _inWater;
  tidy.rotace = _rotace;
}

void EnvironmentSpawner::spawnInLine(int _pocet, const EnvironmentObject& env_obj, int _prioInLineGen,
                                     float vyska, bool _inWater, bool _rotace, float _rozestupyX,
                                     float _rozestupyZ, float _ochranyPas, float _sirkaX, bool _immortal,
                                     bool _killOther, float _posunX, float _posunZ) {
  const Vec3 p = transform().position();
  float x = _posunX;
  float z = _posunZ;
  for (int i = 0; i < _pocet; ++i) {
    // A full row starts the next one.
    const bool rowFull = !(x < _sirkaX);
    // With _posunX 0, _rozestupyX 1 and _sirkaX 3, x runs 0, 1, 2; the next value, 3, wraps to 0
    // and moves z on by _rozestupyZ.
    const float useX = rowFull ? _posunX : x;
    const float useZ = rowFull ? z + _rozestupyZ : z;
    // A position inside the band still uses up one of the _pocet steps, so fewer objects than
    // _pocet may appear.
    if (useZ >= _ochranyPas || useZ <= -_ochranyPas) {
      pozice_ = {p.x + useX, p.y + vyska, p.z + useZ};
      if (GameObject* copy = instantiate(env_obj.objectTemplate, pozice_, kIdentityRotation, &gameObject())) {
        auto& tidy = copy->addComponent<destroyMeOnPath>();
        tidy.priorityInLine = _prioInLineGen;
        tidy.inWater = _inWater;
        tidy.rotace = _rotace;
        tidy.immortal = _immortal;
        tidy.killOther = _killOther;
      }
    }
    // The else branch is reached only when _posunX itself is not below _sirkaX, where every
    // position is a row of its own.
    if (useX < _sirkaX) {
      x = useX + _rozestupyX;
      z = useZ;
    } else {
      x = _posunX;
      z = useZ + _rozestupyZ;
    }
  }
}

}  // namespace rc
