#pragma once
// particle: a decorative particle system that emits only above the lowest graphics quality level.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace rc {

class ParticleSystem;

class particle : public Component {
 protected:
  void start() override;
  void update() override;

 private:
  Handle<ParticleSystem> ps;
};

}  // namespace rc
