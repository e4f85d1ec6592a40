/*
 * Simulates particles on the CPU in a list reserved up front. Each `simulate` call first ages and
 * moves the living, then emits the pending burst and the steady stream, so new particles first
 * move in the following step. The cycle clock, the emission debt and the burst flag carry over
 * between calls.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace rc {

// A zero seed is replaced because xorshift would return zero forever from a zero state.
ParticleEffect::ParticleEffect(const ParticleDef& def)
    : def_(def), state_(def.seed == 0 ? 0x9e3779b9u : def.seed) {
  def_.maxParticles = std::max(def_.maxParticles, 0);
  particles_.reserve(static_cast<std::size_t>(def_.maxParticles));
}

void ParticleEffect::setSimulationSpeed(float speed) {
  simulationSpeed_ = std::isfinite(speed) ? std::max(speed, 0.0f) : 0.0f;
}

// Living particles stay; the burst fires in the next `simulate` that emits.
void ParticleEffect::restart() {
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  burstPending_ = true;
}

void ParticleEffect::clear() { particles_.clear(); }

void ParticleEffect::simulate(float dt, const glm::mat4& emitter) {
  if (!std::isfinite(dt) || dt < 0.0f) return;
  float step = dt * simulationSpeed_;
  emitter_ = emitter;

  // Age and move the living, then drop the dead by compaction (no erase inside the loop).
  float keep = std::max(0.0f, 1.0f - def_.drag * step);
  std::size_t alive = 0;
  for (Particle& p : particles_) {
    p.age += step;
    if (p.age >= p.lifetime) continue;
    // `keep` is held at zero or above, so strong drag stops a particle instead of reversing it:
    // drag 5 over a step of 0.1 keeps half the speed.
    p.velocity = p.velocity * keep + def_.gravity * step;
    p.position += p.velocity * step;
    particles_[alive++] = p;
  }
  particles_.resize(alive);

  // Returning here also stops the cycle clock, so emission later resumes where it paused.
  if (!emitting_) return;
  if (burstPending_) {
    burstPending_ = false;
    emit(def_.burst, emitter);
  }
  bool inCycle = def_.looping || cycleTime_ < def_.duration;
  if (inCycle) {
    // A single cycle emits only for the time it has left: at 0.95 of 1 second, a step of 0.1
    // counts as 0.05.
    float emitTime = def_.looping ? step : std::min(step, def_.duration - cycleTime_);
    // Fractions wait for later steps: a rate of 30 over 0.05 gives 1.5, so one particle is emitted
    // and 0.5 stays owed.
    emitDebt_ += def_.emissionRate * emitTime;
    // A little slack so that 50 steps of 0.2 particles make 10, not 9.9999.
    int count = static_cast<int>(emitDebt_ + 1e-4f);
    emitDebt_ = std::max(0.0f, emitDebt_ - static_cast<float>(count));
    emit(count, emitter);
  }
  cycleTime_ += step;
  if (def_.looping && def_.duration > 0.0f && cycleTime_ >= def_.duration) {
    // The remainder keeps the cycle in time; the next burst follows in the next step.
    cycleTime_ = std::fmod(cycleTime_, def_.duration);
    burstPending_ = def_.burst > 0;
  }
}

void ParticleEffect::emit(int count, const glm::mat4& emitter) {
  // Particles beyond the limit are dropped, not owed.
  int room = def_.maxParticles - static_cast<int>(particles_.size());
  count = std::min(count, room);
  glm::mat3 turn(emitter);
  for (int i = 0; i < count; ++i) {
    Particle p;
    glm::vec3 local = def_.boxExtent * glm::vec3(randomRange(-1, 1), randomRange(-1, 1), randomRange(-1, 1));
    glm::vec3 velocity = randomConeDirection() * randomRange(def_.speedMin, def_.speedMax);
    if (def_.worldSpace) {
      p.position = glm::vec3(emitter * glm::vec4(local, 1.0f));
      p.velocity = turn * velocity;
    } else {
      p.position = local;
      p.velocity = velocity;
    }
    p.lifetime = std::max(randomRange(def_.lifetimeMin, def_.lifetimeMax), 1e-3f);
    p.spinRate = randomRange(-def_.spinMax, def_.spinMax);
    glm::vec3 axis(randomRange(-1, 1), randomRange(-1, 1), randomRange(-1, 1));
    p.spinAxis = glm::length(axis) > 1e-3f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    particles_.push_back(p);
  }
}

glm::mat4 ParticleEffect::particleSpace() const { return def_.worldSpace ? glm::mat4(1.0f) : emitter_; }

float ParticleEffect::sizeOf(const Particle& p) const {
  return def_.sizeStart + (def_.sizeEnd - def_.sizeStart) * std::clamp(p.lifeFraction(), 0.0f, 1.0f);
}

glm::vec4 ParticleEffect::colorOf(const Particle& p) const {
  return glm::mix(def_.colorStart, def_.colorEnd, std::clamp(p.lifeFraction(), 0.0f, 1.0f));
}

float ParticleEffect::random01() {
  // xorshift32: tiny, fast and the same everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

glm::vec3 ParticleEffect::randomConeDirection() {
  glm::vec3 axis = glm::length(def_.direction) > 1e-6f ? glm::normalize(def_.direction) : glm::vec3(0, 1, 0);
  float cosMax = std::cos(glm::radians(std::clamp(def_.spreadDegrees, 0.0f, 180.0f)));
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
  // instead of crowding them around the axis.
  float z = randomRange(cosMax, 1.0f);
  float angle = randomRange(0.0f, glm::two_pi<float>());
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  // Another helper is used near vertical, where the cross product with up would shrink towards
  // zero.
  glm::vec3 helper = std::abs(axis.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  glm::vec3 u = glm::normalize(glm::cross(helper, axis));
  glm::vec3 v = glm::cross(axis, u);
  return axis * z + (u * std::cos(angle) + v * std::sin(angle)) * r;
}

}  // namespace rc
