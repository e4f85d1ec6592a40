#pragma once
// MusicHandler: plays the background tracks one after another in random order.
//
//   scene.createObject("Music").addComponent<MusicHandler>();
//   // before its first frame: a track picked, played, and after the clip's length the next one
//
// The playlist runs while the handler's object exists; muting only silences the music group. A
// track missing from the sound table stops the playlist (AudioManager warns about it).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rc {

class MusicHandler : public Component {
 public:
  /// The name of the track that is playing.
  std::string currentTrack;

 protected:
  void start() override;

 private:
  /// Picks a track, plays it, waits for its clip's length and starts itself again.
  Routine playNext();

  std::vector<std::string> music = {"music_1", "music_2", "music_3", "music_4"};
};

}  // namespace rc
