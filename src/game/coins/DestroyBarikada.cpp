#include "game/coins/DestroyBarikada.h"

#include "game/flow/PowerupEvents.h"
#include "game/flow/TrainEvents.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace rc {
namespace {

// The hub component on the scene object `name`, or nullptr with a log line saying what is missing.
template <class Hub>
Hub* findHub(const char* name) {
  GameObject* object = findObject(name);
  if (!object) {
    log::warn("DestroyBarikada: no scene object named \"{}\"; the barricade stays until its holder goes",
              name);
    return nullptr;
  }
  Hub* hub = object->getComponent<Hub>();
  if (!hub)
    log::warn("DestroyBarikada: \"{}\" carries no event hub; the barricade stays until its holder goes",
              name);
  return hub;
}

}  // namespace

void DestroyBarikada::start() {
  // Each hub is looked up on its own: a missing one does not undo the other's listener.
  if (auto* train = findHub<rc::TrainEvents>("TrainEvents")) {
    TrainEvents = train;
    train->FinishedLevel.attach(this, &DestroyBarikada::DestroyMe);
  }
  if (auto* powerups = findHub<rc::PowerupEvents>("PowerupEvents")) {
    PowerupEvents = powerups;
    powerups->JumpPowerup.attach(this, &DestroyBarikada::DestroyMe);
  }
}

void DestroyBarikada::detach() {
  if (rc::TrainEvents* train = TrainEvents.get())
    train->FinishedLevel.detach(this, &DestroyBarikada::DestroyMe);
  if (rc::PowerupEvents* powerups = PowerupEvents.get()) {
    powerups->JumpPowerup.detach(this, &DestroyBarikada::DestroyMe);
  }
  TrainEvents.reset();
  PowerupEvents.reset();
}

void DestroyBarikada::DestroyMe() {
  detach();
  if (!gameObject().isDestroyed()) destroy(gameObject());
}

void DestroyBarikada::onDestroy() { detach(); }

}  // namespace rc
