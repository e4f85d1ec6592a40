// The renderer walks the song a chunk at a time. Each note and hit is rendered when the chunk it
// starts in comes up and is kept while it sounds; it goes into the dry stereo mix and into two
// mono sends (the room and the echo), whose effects run on from chunk to chunk. The master level
// rests on the loudest sample of the whole piece, so the song is mixed twice: once to find that
// peak, once to write it. Only a chunk and the sounding voices are ever held as floats, where a
// whole minute of stereo floats and its sends would take tens of MiB.

#include "platform/audio/synth/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/audio/synth/NoteRenderer.h"
#include "platform/audio/synth/PingPongDelay.h"

namespace rc::synth {
namespace {

// A note or a hit of the song, as the mix adds it.
struct Voice {
  std::size_t order = 0;  // the song's notes in their order, then its hits: the order they add up in
  std::size_t first = 0;  // the frame it starts at
  bool drum = false;
  std::size_t index = 0;  // in song.notes or song.drums
  float left = 0, right = 0, roomSend = 0, echoSend = 0;
  std::vector<float> sound{};  // once it has started
};

// Constant-power panning, at unit gain in the middle.
void pan(Voice& voice, float position) {
  const float angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  voice.left = std::cos(angle) * std::numbers::sqrt2_v<float>;
  voice.right = std::sin(angle) * std::numbers::sqrt2_v<float>;
}

// The song's unmastered mix (dry voices plus the echo and the room), a chunk at a time.
class SongMix {
 public:
  SongMix(const Song& song, float rate, std::size_t frames)
      : song_(song),
        rate_(rate),
        frames_(frames),
        echo_(rate, static_cast<float>(song.echoSeconds), song.echoFeedback),
        room_(rate, song.room) {
    collectVoices();
  }

  /// Mixes the next stereo.size() / 2 frames.
  void next(std::span<float> stereo) {
    const std::size_t count = stereo.size() / 2;
    const std::size_t end = std::min(at_ + count, frames_);
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    roomSend_.assign(count, 0.0f);
    echoSend_.assign(count, 0.0f);
    startVoices(end);
    for (const Voice& voice : sounding_) mixIn(voice, stereo, end);
    std::erase_if(sounding_, [end](const Voice& v) { return v.first + v.sound.size() <= end; });
    runEffects(stereo);
    at_ = end;
  }

 private:
  void collectVoices() {
    for (std::size_t n = 0; n < song_.notes.size(); ++n) {
      const Patch& patch = song_.instruments[song_.notes[n].instrument];
      Voice v{.order = n, .first = firstFrame(song_.notes[n].start), .index = n,
              .roomSend = patch.reverb, .echoSend = patch.echo};
      pan(v, patch.pan);
      waiting_.push_back(std::move(v));
    }
    for (std::size_t n = 0; n < song_.drums.size(); ++n) {
      const DrumHit& hit = song_.drums[n];
      Voice v{.order = song_.notes.size() + n, .first = firstFrame(hit.start), .drum = true, .index = n,
              .roomSend = song_.drumReverb};
      pan(v, drumPan(hit.drum));
      waiting_.push_back(std::move(v));
    }
    std::erase_if(waiting_, [this](const Voice& v) { return v.first >= frames_; });
    // Latest start at the back, so the next to start comes off the end.
    std::stable_sort(waiting_.begin(), waiting_.end(),
                     [](const Voice& a, const Voice& b) { return a.first > b.first; });
  }

  std::size_t firstFrame(double start) const { return static_cast<std::size_t>(std::max(0.0, start * rate_)); }

  // Renders the voices that start before `end` and files them among the sounding ones by order.
  void startVoices(std::size_t end) {
    while (!waiting_.empty() && waiting_.back().first < end) {
      Voice voice = std::move(waiting_.back());
      waiting_.pop_back();
      render(voice);
      auto place = std::upper_bound(sounding_.begin(), sounding_.end(), voice.order,
                                    [](std::size_t order, const Voice& v) { return order < v.order; });
      sounding_.insert(place, std::move(voice));
    }
  }

  void render(Voice& voice) const {
    if (voice.drum) {
      const DrumHit& hit = song_.drums[voice.index];
      renderDrum(hit.drum, hit.velocity * song_.drumLevel, rate_, static_cast<std::uint32_t>(voice.index + 7),
                 voice.sound);
      return;
    }
    const SongNote& note = song_.notes[voice.index];
    renderNote(song_.instruments[note.instrument],
               {note.midi, note.velocity, note.seconds, static_cast<std::uint32_t>(voice.index + 1)}, rate_,
               voice.sound);
  }

  void mixIn(const Voice& voice, std::span<float> stereo, std::size_t end) {
    const std::size_t from = std::max(voice.first, at_);
    const std::size_t to = std::min(voice.first + voice.sound.size(), end);
    for (std::size_t f = from; f < to; ++f) {
      const float s = voice.sound[f - voice.first];
      const std::size_t i = f - at_;
      stereo[2 * i] += s * voice.left;
      stereo[2 * i + 1] += s * voice.right;
      roomSend_[i] += s * voice.roomSend;
      echoSend_[i] += s * voice.echoSend;
    }
  }

  // The echo feeds the room a little too, so repeats blend in rather than stand apart.
  void runEffects(std::span<float> stereo) {
    for (std::size_t i = 0; i < roomSend_.size(); ++i) {
      auto [echoLeft, echoRight] = echo_.process(echoSend_[i]);
      auto [roomLeft, roomRight] = room_.process(roomSend_[i] + 0.3f * (echoLeft + echoRight));
      stereo[2 * i] += echoLeft + roomLeft * song_.roomLevel;
      stereo[2 * i + 1] += echoRight + roomRight * song_.roomLevel;
    }
  }

  const Song& song_;
  float rate_;
  std::size_t frames_;
  PingPongDelay echo_;
  Reverb room_;
  std::vector<Voice> waiting_;   // not started yet, latest start first
  std::vector<Voice> sounding_;  // started and still sounding, by order
  std::vector<float> roomSend_, echoSend_;
  std::size_t at_ = 0;  // the first frame of the next chunk
};

// A rational approximation of tanh, exact enough below |x| = 3 and much cheaper.
float softClip(float x) {
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Gentle saturation rounds off the few highest peaks, then the whole piece is scaled to the
// target peak; a short fade in and the fade out finish it.
class Master {
 public:
  Master(const Song& song, float rate, std::size_t frames, float peak)
      : frames_(frames),
        driveScale_(peak > 0 ? kDrive / peak : 0.0f),
        target_(std::pow(10.0f, kSongPeakDb / 20.0f) / softClip(kDrive)),
        fadeIn_(static_cast<std::size_t>(0.02 * rate)),
        fadeOut_(std::min(frames, static_cast<std::size_t>(song.fadeOutSeconds * rate))) {}

  /// Masters the chunk starting at frame `at` into 16-bit samples.
  void write(std::span<const float> mix, std::size_t at, std::span<std::int16_t> out) const {
    for (std::size_t i = 0; i < mix.size() / 2; ++i) {
      const float gain = gainAt(at + i);
      for (std::size_t c = 0; c < 2; ++c) {
        const float s = mix[2 * i + c];
        if (!std::isfinite(s)) throw std::runtime_error("it produced an invalid sample");
        const float mastered = driveScale_ > 0 ? softClip(s * driveScale_) * gain : s;
        out[2 * i + c] = static_cast<std::int16_t>(std::lround(std::clamp(mastered, -1.0f, 1.0f) * 32767.0f));
      }
    }
  }

 private:
  static constexpr float kDrive = 1.3f;

  float gainAt(std::size_t f) const {
    float gain = target_;
    if (f < fadeIn_) gain *= static_cast<float>(f) / fadeIn_;
    if (f + fadeOut_ > frames_) {
      const float left = static_cast<float>(frames_ - f) / static_cast<float>(fadeOut_);
      gain *= left * left;
    }
    return gain;
  }

  std::size_t frames_;
  float driveScale_;
  float target_;
  std::size_t fadeIn_;
  std::size_t fadeOut_;
};

}  // namespace

bool renderSong(const Song& song, float rate, std::span<std::int16_t> stereo, const std::stop_token& stop,
                std::size_t chunkFrames) {
  const std::size_t frames = stereo.size() / 2;
  chunkFrames = std::max<std::size_t>(chunkFrames, 1);
  std::vector<float> chunk;
  float peak = 0;
  SongMix measure(song, rate, frames);
  for (std::size_t at = 0; at < frames; at += chunkFrames) {
    if (stop.stop_requested()) return false;
    chunk.resize(2 * std::min(chunkFrames, frames - at));
    measure.next(chunk);
    for (float s : chunk) peak = std::max(peak, std::abs(s));
  }
  const Master master(song, rate, frames, peak);
  SongMix mix(song, rate, frames);
  for (std::size_t at = 0; at < frames; at += chunkFrames) {
    if (stop.stop_requested()) return false;
    chunk.resize(2 * std::min(chunkFrames, frames - at));
    mix.next(chunk);
    master.write(chunk, at, stereo.subspan(2 * at, chunk.size()));
  }
  return true;
}

}  // namespace rc::synth
