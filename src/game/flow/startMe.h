#pragma once
// startMe: a celebration effect that shows once after a lootbox roll won a new theme. Its
// particle renderer is off in the scene; when it starts while the roll's flag
// (GameController::LootBoxParticle) is set, it switches the renderer on and clears the flag, so
// only the first such effect shows.

#include "platform/core/Component.h"

namespace rc {

class ParticleSystem;

class startMe : public Component {
 protected:
  void start() override;

 private:
  ParticleSystem* ps = nullptr;
};

}  // namespace rc
