#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/SceneRenderer.h"

namespace rc {

ParticleEffect& ParticleSystem::ensureEffect() {
  // Switches set before awake (in a template's build) apply to the effect made from `def`.
  if (!effect_) effect_ = std::make_unique<ParticleEffect>(def);
  return *effect_;
}

void ParticleSystem::awake() { ensureEffect(); }

// With no scene renderer in the World (headless runs) no particle is ever drawn: the effect
// sleeps instead of simulating particles for nobody. The World is asked again only when its
// systems change.
bool ParticleSystem::drawn() {
  const World& world = gameObject().world();
  if (world.systemCount() != systemsSeen_) {
    systemsSeen_ = world.systemCount();
    drawn_ = world.system<SceneRenderer>() != nullptr;
  }
  return drawn_;
}

void ParticleSystem::update() {
  if (!drawn()) return;
  ensureEffect().simulate(Time::deltaTime(), transform().localToWorldMatrix());
}

void ParticleSystem::setEmission(bool on) { ensureEffect().setEmitting(on); }
bool ParticleSystem::emission() const { return effect_ ? effect_->emitting() : true; }
void ParticleSystem::setRendererEnabled(bool on) { ensureEffect().setRendererEnabled(on); }
bool ParticleSystem::rendererEnabled() const { return effect_ ? effect_->rendererEnabled() : true; }
void ParticleSystem::setSimulationSpeed(float speed) { ensureEffect().setSimulationSpeed(speed); }
float ParticleSystem::simulationSpeed() const { return effect_ ? effect_->simulationSpeed() : 1.0f; }
void ParticleSystem::play() { ensureEffect().restart(); }
void ParticleSystem::clear() { ensureEffect().clear(); }

}  // namespace rc
