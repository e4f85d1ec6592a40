#pragma once
// CrashDebris: on the root of the crash debris effect. Before its first frame it kicks every
// physics body below it with a random impulse (up, away along the track, a little sideways) and a
// random spin, so the pieces of the barricade burst apart and fall. The train's collision handler
// removes the whole effect a few seconds later.

#include "platform/core/Component.h"

namespace rc {

class CrashDebris : public Component {
 public:
  /// Impulse per piece, in newton-seconds: upwards, and forwards along the effect's own z axis.
  float upMin = 0.05f;
  float upMax = 0.1f;
  float forwardMin = 0.02f;
  float forwardMax = 0.06f;
  /// Largest sideways impulse, either way along the effect's own x axis.
  float sideways = 0.03f;
  /// Largest angular impulse about each axis.
  float spin = 0.0005f;

 protected:
  void start() override;
};

}  // namespace rc
