#pragma once
// ParticleSystem: a particle effect living at its object (clouds, crash debris, coin sparkle).
//
//   auto& sparkle = effect.addComponent<ParticleSystem>();
//   sparkle.def = {.emissionRate = 0, .burst = 20, .looping = false};   // scene data, before awake
//   sparkle.setEmission(false);              // no new particles; the living ones finish
//   sparkle.setRendererEnabled(true);        // drawn again
//   sparkle.setSimulationSpeed(5);           // the clouds sped up
//
// It simulates in update by the frame's game time at the object's current place, while the World
// has a scene renderer (headless, nothing draws it and it sleeps); its renderer switch only hides
// it. The effect is made at awake from `def`; changing `def` later does nothing.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/ParticleEffect.h"

namespace rc {

class ParticleSystem : public Component {
 public:
  /// How the effect looks and moves; read once at awake.
  ParticleDef def;

  /// Switches the emission of new particles.
  void setEmission(bool on);
  bool emission() const;
  /// Shows or hides the particles (they keep simulating).
  void setRendererEnabled(bool on);
  bool rendererEnabled() const;
  /// Multiplies game time for this effect (1: normal).
  void setSimulationSpeed(float speed);
  float simulationSpeed() const;
  /// Starts the emission cycle again, with its burst.
  void play();
  /// Removes every live particle.
  void clear();

  /// The simulation (null before awake).
  const ParticleEffect* effect() const { return effect_.get(); }

 protected:
  void awake() override;
  void update() override;

 private:
  ParticleEffect& ensureEffect();
  bool drawn();

  std::unique_ptr<ParticleEffect> effect_;
  std::size_t systemsSeen_ = SIZE_MAX;  // the World's system count when drawn_ was found
  bool drawn_ = false;
};

}  // namespace rc
