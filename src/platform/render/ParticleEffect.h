#pragma once
// A particle system's simulation: emission, motion, ageing, and the particles to draw.
//
//   rc::ParticleDef sparkle{.maxParticles = 40, .emissionRate = 0, .burst = 24, .looping = false,
//                           .speedMin = 1, .speedMax = 3, .colorStart = {1, 0.9f, 0.3f, 1}};
//   rc::ParticleEffect effect(sparkle);
//   effect.simulate(0.02f, emitterMatrix);   // every frame, with the frame's time step
//   effect.setSimulationSpeed(5.0f);         // the clouds sped up
//   effect.setEmitting(false);               // live particles finish their lives, no new ones
//
// Simulation and drawing are separate switches: a hidden effect (renderer off) keeps simulating.
// The random stream is seeded from the definition, so a run with the same steps is the same.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/Mesh.h"

namespace rc {

struct ParticleDef {
  /// Most particles alive at once; emission waits for free places.
  int maxParticles = 100;
  /// New particles per second of simulated time while emitting.
  float emissionRate = 10.0f;
  /// Particles emitted at once when the effect starts (and at each loop start).
  int burst = 0;
  /// Seconds of one emission cycle; a non-looping effect stops emitting after it.
  float duration = 5.0f;
  bool looping = true;
  /// Seconds a particle lives, picked between the two.
  float lifetimeMin = 1.0f;
  float lifetimeMax = 2.0f;
  /// Start speed in units per second, picked between the two, along a direction in the cone.
  float speedMin = 1.0f;
  float speedMax = 2.0f;
  /// Axis of the emission cone in the emitter's space and its half angle in degrees.
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float spreadDegrees = 30.0f;
  /// Particles start at a random point of this box (half sizes) around the emitter.
  glm::vec3 boxExtent{0.0f};
  /// Acceleration in units per second squared, in world space.
  glm::vec3 gravity{0.0f};
  /// Share of the speed lost per second (0: none).
  float drag = 0.0f;
  /// Size (world units across) at birth and at death, linearly in between.
  float sizeStart = 0.2f;
  float sizeEnd = 0.0f;
  /// Colour at birth and at death, linearly in between.
  glm::vec4 colorStart{1.0f};
  glm::vec4 colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
  /// Highest spin in radians per second (each particle turns at a random rate up to it).
  float spinMax = 0.0f;
  /// True: particles stay where they were emitted when the emitter moves; false: they move with it.
  bool worldSpace = true;
  /// Drawn as lit copies of this mesh (debris, blocky clouds); none draws soft round sprites.
  std::shared_ptr<const Mesh> mesh{};
  /// Seed of the effect's own random stream.
  std::uint32_t seed = 1;
};

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 spinAxis{0.0f, 1.0f, 0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float spinRate = 0.0f;

  /// 0 at birth, 1 at death.
  float lifeFraction() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleEffect {
 public:
  /// Copies the definition; no reference to it is kept.
  explicit ParticleEffect(const ParticleDef& def);

  /// Advances by `dt` seconds of game time × the simulation speed; `emitter` is the emitter's
  /// local-to-world matrix now. Negative or non-finite steps are ignored.
  void simulate(float dt, const glm::mat4& emitter);
  /// Starts the emission cycle again (with its burst); live particles stay.
  void restart();
  /// Removes every live particle.
  void clear();

  void setEmitting(bool on) { emitting_ = on; }
  bool emitting() const { return emitting_; }
  void setRendererEnabled(bool on) { rendererEnabled_ = on; }
  bool rendererEnabled() const { return rendererEnabled_; }
  /// Multiplies every later time step (5 speeds the clouds up fivefold); negative values count as 0.
  void setSimulationSpeed(float speed);
  float simulationSpeed() const { return simulationSpeed_; }

  const ParticleDef& def() const { return def_; }
  std::span<const Particle> particles() const { return particles_; }
  /// Where particle positions live: identity for world space, else the last emitter matrix.
  glm::mat4 particleSpace() const;
  /// Size and colour of a particle at its age.
  float sizeOf(const Particle& p) const;
  glm::vec4 colorOf(const Particle& p) const;

 private:
  void emit(int count, const glm::mat4& emitter);
  float random01();
  float randomRange(float low, float high) { return low + (high - low) * random01(); }
  glm::vec3 randomConeDirection();

  ParticleDef def_;
  std::vector<Particle> particles_;
  glm::mat4 emitter_{1.0f};
  std::uint32_t state_;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  bool burstPending_ = true;
  bool emitting_ = true;
  bool rendererEnabled_ = true;
  float simulationSpeed_ = 1.0f;
};

}  // namespace rc
