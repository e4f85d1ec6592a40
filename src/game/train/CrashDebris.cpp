/*
 * Bursts the effect apart once, at start, by giving each rigid body found under it its own random
 * impulse and spin.
 */
#include "game/train/CrashDebris.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"

namespace rc {

void CrashDebris::start() {
  const Transform& self = transform();
  RandomStream& looks = Random::looks();  // debris only shows: it never moves the game's sequence
  for (Rigidbody* piece : gameObject().getComponentsInChildren<Rigidbody>()) {
    // The directions come from the effect's root, not from each piece, so the pieces share one
    // general heading however they are turned.
    const Vec3 kick = self.up() * looks.range(upMin, upMax) +
                      self.forward() * looks.range(forwardMin, forwardMax) +
                      self.right() * looks.range(-sideways, sideways);
    piece->addForce(kick, ForceMode::Impulse);
    piece->addTorque(Vec3(looks.range(-spin, spin), looks.range(-spin, spin), looks.range(-spin, spin)),
                     ForceMode::Impulse);
  }
}

}  // namespace rc
