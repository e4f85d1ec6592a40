#pragma once
// One entry of the mixer's record of what was played, kept by every output (system, null,
// loopback) so that tests can check which sound started with which volume and pitch.
//
//   source->play();
//   const rc::PlayRecord& last = mixer.played().back();
//   EXPECT_EQ(last.name, "coin_1");
//   EXPECT_NEAR(last.volume, 0.75f, 0.0375f);

#include <string>

#include "platform/audio/AudioGroup.h"

namespace rc {

/// What one `AudioSource::play` started: the source's name, its volume (0 to 1, before the
/// group's level), its pitch (playback speed factor) and its group.
struct PlayRecord {
  std::string name{};
  float volume = 1;
  float pitch = 1;
  AudioGroup group = AudioGroup::Sfx;
};

}  // namespace rc
