/*
 * At each frame's end the mixer advances first, then the optional sound set updates.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/synth/SoundSet.h"
#include "platform/core/World.h"

namespace rc {

void AudioSystem::onFrameEnd(World& world) {
  mixer_.update(world.deltaTime());
  if (sounds_) sounds_->update();
}

}  // namespace rc
