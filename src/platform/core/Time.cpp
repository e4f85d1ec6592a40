/*
 * Answers the time queries from the current World and keeps no clock of its own; without a World
 * they read zero, except the fixed step, which is a constant.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace rc {

float Time::deltaTime() {
  const World* w = World::current();
  return w ? w->deltaTime() : 0.0f;
}
float Time::fixedDeltaTime() { return World::kFixedStep; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
  const World* w = World::current();
  return w ? w->time() : 0.0;
}
long Time::frameCount() {
  const World* w = World::current();
  return w ? w->frameCount() : 0;
}
long Time::fixedStepCount() {
  const World* w = World::current();
  return w ? w->fixedStepCount() : 0;
}

}  // namespace rc
