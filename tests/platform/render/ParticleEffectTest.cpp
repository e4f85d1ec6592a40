/*
 * Drives particle effects by hand, without a World or a window, and checks which particles exist
 * afterwards and what they look like. Each test fills a ParticleDef, builds an effect from it and
 * advances it through simulate, mostly by way of run. Where the count of particles matters,
 * lifetimes are often 60 s, far longer than any run, so the living are exactly those emitted so
 * far.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ParticleEffect.h"

namespace rc {
namespace {

const glm::mat4 kHere{1.0f};

// At the default step of 0.02 s, 50 steps make one second. A dt of zero hands over a new emitter
// matrix without letting time pass.
void run(ParticleEffect& e, int steps, float dt = 0.02f, const glm::mat4& emitter = kHere) {
  for (int i = 0; i < steps; ++i) e.simulate(dt, emitter);
}

TEST(ParticleEffect, EmitsAtItsRateUpToItsLimit) {
  ParticleEffect e(
      ParticleDef{.maxParticles = 100, .emissionRate = 10, .lifetimeMin = 60, .lifetimeMax = 60});
  // Each step earns only 10 * 0.02 = 0.2 of a particle, so the fraction has to carry over between
  // steps; rounding it down every time would emit nothing.
  run(e, 50);  // 1 s
  EXPECT_EQ(e.particles().size(), 10u);
  ParticleEffect capped(
      ParticleDef{.maxParticles = 4, .emissionRate = 10, .lifetimeMin = 60, .lifetimeMax = 60});
  run(capped, 50);
  EXPECT_EQ(capped.particles().size(), 4u);
}

TEST(ParticleEffect, SimulationSpeedScalesEveryStep) {
  ParticleDef def{.emissionRate = 10, .lifetimeMin = 60, .lifetimeMax = 60};
  ParticleEffect fast(def);
  fast.setSimulationSpeed(5);
  run(fast, 10);  // 0.2 s of game time, 1 s simulated
  EXPECT_EQ(fast.particles().size(), 10u);
  // The first particle comes due after 1/10 s simulated, which is one step here (0.02 * 5), so its
  // age is 0.9 to 1.0 depending on when in the step it is born. The tolerance covers both.
  EXPECT_NEAR(fast.particles()[0].age, 1.0f, 0.11f);
  fast.setSimulationSpeed(-2);
  EXPECT_EQ(fast.simulationSpeed(), 0.0f);
  run(fast, 10);
  EXPECT_EQ(fast.particles().size(), 10u);  // frozen
}

TEST(ParticleEffect, EmissionOffLetsTheLivingFinishTheirLives) {
  ParticleEffect e(ParticleDef{.emissionRate = 50, .lifetimeMin = 0.5f, .lifetimeMax = 0.5f});
  run(e, 10);
  ASSERT_FALSE(e.particles().empty());
  e.setEmitting(false);
  // The oldest particle is now at most 0.4 s old, under the 0.5 s lifetime. The 20 steps after
  // that bring even the youngest to at least 0.6 s.
  run(e, 10);
  EXPECT_FALSE(e.particles().empty());  // 0.2 s later some are still alive
  run(e, 20);
  EXPECT_TRUE(e.particles().empty());
}

TEST(ParticleEffect, ABurstWithoutLoopingHappensOnceUntilRestarted) {
  ParticleEffect e(ParticleDef{.maxParticles = 50,
                               .emissionRate = 0,
                               .burst = 24,
                               .duration = 1,
                               .looping = false,
                               .lifetimeMin = 0.3f,
                               .lifetimeMax = 0.3f});
  e.simulate(0.02f, kHere);
  EXPECT_EQ(e.particles().size(), 24u);
  // With the rate at zero, only a burst can add particles. This run ends at 2.02 s, so a burst
  // repeated every second would have left fresh ones from the 2 s mark.
  run(e, 100);
  EXPECT_TRUE(e.particles().empty());
  e.restart();
  e.simulate(0.02f, kHere);
  EXPECT_EQ(e.particles().size(), 24u);
}

TEST(ParticleEffect, NonLoopingEmissionStopsAfterItsDuration) {
  ParticleEffect e(ParticleDef{
      .emissionRate = 10, .duration = 0.5f, .looping = false, .lifetimeMin = 60, .lifetimeMax = 60});
  // Two seconds pass, but only the first 0.5 s emits: 10 * 0.5 = 5.
  run(e, 100);
  EXPECT_EQ(e.particles().size(), 5u);
}

TEST(ParticleEffect, TheSameSeedAndStepsGiveTheSameParticles) {
  ParticleDef def{
      .emissionRate = 30, .spreadDegrees = 40, .boxExtent = {1, 0, 1}, .gravity = {0, -9.81f, 0}, .seed = 42};
  ParticleEffect a(def);
  ParticleEffect b(def);
  run(a, 30);
  run(b, 30);
  ASSERT_EQ(a.particles().size(), b.particles().size());
  // Positions are compared exactly, without a tolerance: the same seed and the same steps must
  // repeat the same arithmetic.
  for (std::size_t i = 0; i < a.particles().size(); ++i)
    EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
  ParticleEffect other(
      ParticleDef{.emissionRate = 30, .spreadDegrees = 40, .boxExtent = {1, 0, 1}, .seed = 43});
  run(other, 30);
  EXPECT_NE(a.particles()[0].position, other.particles()[0].position);
}

TEST(ParticleEffect, DirectionsStayInsideTheCone) {
  // 0.2 s at 1,000 a second: 200 particles, each at unit speed within 20 degrees of the axis, the
  // cone filled to near its edge and all the way round the axis.
  for (const glm::vec3 direction : {glm::vec3(1, 0, 0), glm::vec3(0, 0, -2)}) {
    SCOPED_TRACE(direction.z);
    ParticleEffect e(ParticleDef{.maxParticles = 500,
                                 .emissionRate = 1000,
                                 .lifetimeMin = 60,
                                 .lifetimeMax = 60,
                                 .speedMin = 1,
                                 .speedMax = 1,
                                 .direction = direction,
                                 .spreadDegrees = 20});
    run(e, 10);
    ASSERT_EQ(e.particles().size(), 200u);
    // The second direction has length 2, so it is normalized before measuring angles; the unit
    // speed expected below also shows that the direction's length does not scale the speed.
    const glm::vec3 axis = glm::normalize(direction);
    float widest = 0;
    glm::vec3 sideways(0);
    for (const Particle& p : e.particles()) {
      EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
      // Rounding can push the dot product just above 1, where acos returns NaN; min prevents that.
      const float degrees = glm::degrees(std::acos(std::min(1.0f, glm::dot(p.velocity, axis))));
      EXPECT_LE(degrees, 20.0f + 1e-2f);
      widest = std::max(widest, degrees);
      // Taking away the part along the axis leaves the sideways part, which is summed over all
      // particles.
      sideways += p.velocity - axis * glm::dot(p.velocity, axis);
    }
    EXPECT_GT(widest, 15.0f);
    // Spread evenly round the axis, the sideways parts nearly cancel (each is at most sin 20°).
    EXPECT_LT(glm::length(sideways) / 200.0f, 0.1f);
  }
}

TEST(ParticleEffect, WorldSpaceParticlesStayBehindAndLocalOnesFollowTheEmitter) {
  glm::mat4 moved = glm::translate(glm::mat4(1.0f), {10, 0, 0});
  ParticleDef def{.emissionRate = 50, .lifetimeMin = 60, .lifetimeMax = 60, .speedMin = 0, .speedMax = 0};
  ParticleEffect world(def);
  def.worldSpace = false;
  ParticleEffect local(def);
  run(world, 5);
  run(local, 5);
  // A step of no time moves the emitter to x = 10 while the particles, born with zero speed, stay
  // at their stored positions. particleSpace then decides where those are: still 0 in world space,
  // 10 when they follow the emitter.
  run(world, 1, 0.0f, moved);
  run(local, 1, 0.0f, moved);
  glm::vec3 w = glm::vec3(world.particleSpace() * glm::vec4(world.particles()[0].position, 1));
  glm::vec3 l = glm::vec3(local.particleSpace() * glm::vec4(local.particles()[0].position, 1));
  EXPECT_FLOAT_EQ(w.x, 0.0f);
  EXPECT_FLOAT_EQ(l.x, 10.0f);
}

TEST(ParticleEffect, SizeAndColourGoFromBirthToDeath) {
  ParticleEffect e(
      ParticleDef{.sizeStart = 1, .sizeEnd = 0, .colorStart = {1, 0, 0, 1}, .colorEnd = {0, 0, 1, 0}});
  Particle p;
  // Age 0.5 of 2 is a quarter of the life, so size goes from 1 to 0.75, red falls to 0.75, blue
  // rises to 0.25 and alpha falls to 0.75.
  p.lifetime = 2;
  p.age = 0.5f;
  EXPECT_FLOAT_EQ(e.sizeOf(p), 0.75f);
  EXPECT_EQ(e.colorOf(p), glm::vec4(0.75f, 0, 0.25f, 0.75f));
}

TEST(ParticleEffect, BadStepsAreIgnored) {
  ParticleEffect e(ParticleDef{.emissionRate = 10});
  // Negative, NaN and infinite times must each leave the effect empty; an infinite step taken at
  // face value would make endless particles due.
  e.simulate(-1.0f, kHere);
  e.simulate(std::nanf(""), kHere);
  e.simulate(INFINITY, kHere);
  EXPECT_TRUE(e.particles().empty());
}

}  // namespace
}  // namespace rc
