#pragma once
// MusicHandler: plays the background tracks one after another in random order.
//
//   scene.createObject("Music").addComponent<MusicHandler>();
//   // before its first frame: a track picked, played, and after the clip's length the next one
//
// The next track is picked as one starts, and held (made on the sound worker) from
// `kMakeAhead` seconds before the change, so it is ready to play at once; a track that no
// longer plays is freed.
// The playlist runs while the handler's object exists; muting only silences the music group. A
// track missing from the sound table stops the playlist (AudioManager warns about it).

#include <string>
#include <vector>

#include "audio/SoundNames.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace rc {

class MusicHandler : public Component {
 public:
  /// The name of the track that is playing.
  std::string currentTrack;
  /// The name of the track that plays after it.
  std::string nextTrack;

  /// Seconds before the end of a track at which the next one is asked for: a track's synthesis
  /// takes a few seconds on a busy machine, and until then only the playing track is held.
  static constexpr float kMakeAhead = 20;

 protected:
  void start() override;

 private:
  /// Plays the next track, picks the one after, waits for the clip's length (asking for the
  /// one after in time) and starts itself again.
  Routine playNext();
  std::string pick() const;

  std::vector<std::string> music = {sound::kMusic1, sound::kMusic2, sound::kMusic3, sound::kMusic4};
};

}  // namespace rc
