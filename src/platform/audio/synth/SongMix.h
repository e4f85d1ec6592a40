#pragma once
// The unmastered mix of a Song (dry voices plus the echo and the room), a chunk at a time. Each
// note and hit starts when the chunk it starts in comes up and is kept while it sounds: a note
// makes its samples chunk by chunk as it goes, a drum hit (a fraction of a second) is rendered
// whole. Each goes into the dry stereo mix and into two mono sends (the room and the echo), whose
// effects run on from chunk to chunk. Only a chunk, the drum hits and the notes' oscillators are
// held, where notes rendered whole would take megabytes while long pads ring out.
//
//   synth::SongMix mix(song, 32000, frames);
//   std::vector<float> chunk(2 * 4096);
//   mix.next(chunk);  // the first 4096 frames, then the next ones
//
// The frames do not depend on how the piece is cut into chunks. The mix keeps a reference to
// the song, which must outlive it.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/synth/NoteVoice.h"
#include "platform/audio/synth/PingPongDelay.h"
#include "platform/audio/synth/Reverb.h"
#include "platform/audio/synth/Song.h"

namespace rc::synth {

class SongMix {
 public:
  /// A mix of the first `frames` frames of `song` at `rate` frames per second.
  SongMix(const Song& song, float rate, std::size_t frames);

  /// Mixes the next stereo.size() / 2 frames (interleaved stereo); the caller asks for no more
  /// frames than are left.
  void next(std::span<float> stereo);

 private:
  // A note or a hit of the song, as the mix adds it.
  struct Voice {
    std::size_t order = 0;  // the song's notes in their order, then its hits: the order they add up in
    std::size_t first = 0;  // the frame it starts at
    bool drum = false;
    std::size_t index = 0;  // in song.notes or song.drums
    float left = 0, right = 0, roomSend = 0, echoSend = 0;
    std::size_t length = 0;            // samples, once it has started
    std::unique_ptr<NoteVoice> note{};  // a note's samples as they come, once it has started
    std::vector<float> sound{};         // a drum hit's, once it has started
  };

  void collectVoices();
  std::size_t firstFrame(double start) const;
  void startVoices(std::size_t end);
  void start(Voice& voice) const;
  void mixIn(Voice& voice, std::span<float> stereo, std::size_t end);
  void runEffects(std::span<float> stereo);

  const Song& song_;
  float rate_;
  std::size_t frames_;
  PingPongDelay echo_;
  Reverb room_;
  std::vector<Voice> waiting_;   // not started yet, latest start first
  std::vector<Voice> sounding_;  // started and still sounding, by order
  std::vector<float> roomSend_, echoSend_;
  std::vector<float> noteSamples_;  // a note's part of the chunk
  std::size_t at_ = 0;  // the first frame of the next chunk
};

}  // namespace rc::synth
