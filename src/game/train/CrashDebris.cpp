#include "game/train/CrashDebris.h"

#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"

namespace rc {

void CrashDebris::start() {
  const Transform& self = transform();
  for (Rigidbody* piece : gameObject().getComponentsInChildren<Rigidbody>()) {
    const Vec3 kick = self.up() * Random::range(upMin, upMax) +
                      self.forward() * Random::range(forwardMin, forwardMax) +
                      self.right() * Random::range(-sideways, sideways);
    piece->addForce(kick, ForceMode::Impulse);
    piece->addTorque(Vec3(Random::range(-spin, spin), Random::range(-spin, spin), Random::range(-spin, spin)),
                     ForceMode::Impulse);
  }
}

}  // namespace rc
