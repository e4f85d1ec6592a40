/*
 * Turns a song's notes and drum hits into voices and mixes them in consecutive chunks. Voices
 * wait, sorted by start, until a chunk reaches them, then move to the sounding list, add to the
 * dry stereo and the two effect sends, and are dropped once finished. The echo and room then
 * process the sends. Every step measures from at_, which therefore moves only when the chunk is
 * complete.
 */
#include "platform/audio/synth/SongMix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "platform/audio/synth/DrumKit.h"

namespace rc::synth {
namespace {

// Constant-power panning, at unit gain in the middle: the left and right gains.
std::pair<float, float> panGains(float position) {
  // Maps -1 to 1 onto a quarter circle: the centre gives 0.707 times root 2, or 1 on both sides,
  // and hard left gives 1.414 and 0.
  const float angle = (std::clamp(position, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  return {std::cos(angle) * std::numbers::sqrt2_v<float>, std::sin(angle) * std::numbers::sqrt2_v<float>};
}

}  // namespace

SongMix::SongMix(const Song& song, float rate, std::size_t frames)
    : song_(song),
      rate_(rate),
      frames_(frames),
      echo_(rate, static_cast<float>(song.echoSeconds), song.echoFeedback),
      room_(rate, song.room) {
  // Relies on song_, rate_ and frames_, which the initialisers have already set.
  collectVoices();
}

void SongMix::next(std::span<float> stereo) {
  const std::size_t count = stereo.size() / 2;
  const std::size_t end = std::min(at_ + count, frames_);
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  // Voices add into the sends, so each chunk must begin from zero.
  roomSend_.assign(count, 0.0f);
  echoSend_.assign(count, 0.0f);
  startVoices(end);
  for (Voice& voice : sounding_) mixIn(voice, stereo, end);
  // Erasing keeps the remaining voices in place, so sounding_ stays sorted by order.
  std::erase_if(sounding_, [end](const Voice& v) { return v.first + v.length <= end; });
  // Runs even when nothing is sounding, so that echo and room tails ring on.
  runEffects(stereo);
  at_ = end;
}

void SongMix::collectVoices() {
  for (std::size_t n = 0; n < song_.notes.size(); ++n) {
    const Patch& patch = song_.instruments[song_.notes[n].instrument];
    Voice v{.order = n, .first = firstFrame(song_.notes[n].start), .index = n,
            .roomSend = patch.reverb, .echoSend = patch.echo};
    std::tie(v.left, v.right) = panGains(patch.pan);
    waiting_.push_back(std::move(v));
  }
  for (std::size_t n = 0; n < song_.drums.size(); ++n) {
    const DrumHit& hit = song_.drums[n];
    // Hits are numbered after the notes: with 10 notes, the first hit has order 10. The fixed
    // order matters because float sums depend on the order of adding.
    Voice v{.order = song_.notes.size() + n, .first = firstFrame(hit.start), .drum = true, .index = n,
            .roomSend = song_.drumReverb};
    std::tie(v.left, v.right) = panGains(drumPan(hit.drum));
    waiting_.push_back(std::move(v));
  }
  std::erase_if(waiting_, [this](const Voice& v) { return v.first >= frames_; });
  // Latest start at the back, so the next to start comes off the end.
  std::stable_sort(waiting_.begin(), waiting_.end(), [](const Voice& a, const Voice& b) { return a.first > b.first; });
}

std::size_t SongMix::firstFrame(double start) const {
  // A negative start becomes frame 0, and fractions of a frame are dropped.
  return static_cast<std::size_t>(std::max(0.0, start * rate_));
}

// Renders the voices that start before `end` and files them among the sounding ones by order.
void SongMix::startVoices(std::size_t end) {
  // A voice starting exactly at `end` waits for the next chunk.
  while (!waiting_.empty() && waiting_.back().first < end) {
    Voice voice = std::move(waiting_.back());
    waiting_.pop_back();
    start(voice);
    // Voices come off by start time, so each is inserted where its order belongs, whatever chunk
    // it started in.
    auto place = std::upper_bound(sounding_.begin(), sounding_.end(), voice.order,
                                  [](std::size_t order, const Voice& v) { return order < v.order; });
    sounding_.insert(place, std::move(voice));
  }
}

void SongMix::start(Voice& voice) const {
  if (voice.drum) {
    const DrumHit& hit = song_.drums[voice.index];
    // The seed comes from the hit's index, so each mix of the song repeats the same sound. The
    // peak measured in one pass then holds for the next.
    renderDrum(hit.drum, hit.velocity * song_.drumLevel, rate_, static_cast<std::uint32_t>(voice.index + 7),
               voice.sound);
    voice.length = voice.sound.size();
    return;
  }
  const SongNote& note = song_.notes[voice.index];
  // The voice keeps a reference to the instrument, so the song's instrument list must not change
  // while notes sound.
  voice.note = std::make_unique<NoteVoice>(
      song_.instruments[note.instrument],
      NotePlay{note.midi, note.velocity, note.seconds, static_cast<std::uint32_t>(voice.index + 1)}, rate_);
  voice.length = voice.note->length();
}

// A note makes its part of the chunk now; the chunks before it made the samples before it.
void SongMix::mixIn(Voice& voice, std::span<float> stereo, std::size_t end) {
  // Clips the voice to this chunk. For frames 4096 to 8192, a voice of 1000 samples starting at
  // 5000 fills 5000 to 6000, landing at chunk index 904 onwards.
  const std::size_t from = std::max(voice.first, at_);
  const std::size_t to = std::min(voice.first + voice.length, end);
  if (from >= to) return;
  std::span<const float> sound;
  if (voice.note) {
    // This buffer is shared by all notes and holds one note's samples only until the next is
    // mixed.
    noteSamples_.resize(to - from);
    voice.note->render(noteSamples_);
    sound = noteSamples_;
  } else {
    // A drum hit is already whole, so the part to add is found by its distance from the hit's
    // start.
    sound = std::span<const float>(voice.sound).subspan(from - voice.first, to - from);
  }
  for (std::size_t f = from; f < to; ++f) {
    const float s = sound[f - from];
    const std::size_t i = f - at_;
    stereo[2 * i] += s * voice.left;
    stereo[2 * i + 1] += s * voice.right;
    roomSend_[i] += s * voice.roomSend;
    echoSend_[i] += s * voice.echoSend;
  }
}

// The echo feeds the room a little too, so repeats blend in rather than stand apart.
void SongMix::runEffects(std::span<float> stereo) {
  for (std::size_t i = 0; i < roomSend_.size(); ++i) {
    // Both effects take one input per frame, silent or not, because their delays are counted in
    // calls.
    auto [echoLeft, echoRight] = echo_.process(echoSend_[i]);
    auto [roomLeft, roomRight] = room_.process(roomSend_[i] + 0.3f * (echoLeft + echoRight));
    // The echo is heard at its full level, while roomLevel scales only the room.
    stereo[2 * i] += echoLeft + roomLeft * song_.roomLevel;
    stereo[2 * i + 1] += echoRight + roomRight * song_.roomLevel;
  }
}

}  // namespace rc::synth
