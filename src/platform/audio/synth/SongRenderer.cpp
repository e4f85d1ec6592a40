// The renderer writes each note and hit into the dry stereo mix and into two mono sends (the
// room and the echo), then runs the effects over the sends and masters the sum.

#include "platform/audio/synth/SongRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/synth/NoteRenderer.h"
#include "platform/audio/synth/PingPongDelay.h"

namespace rc::synth {
namespace {

struct Bus {
  std::span<float> stereo;
  std::vector<float> room;
  std::vector<float> echo;
};

// Adds a mono sound at `start` seconds with constant-power panning and the two sends.
void mixIn(Bus& bus, const std::vector<float>& sound, double start, float rate, float pan, float roomSend,
           float echoSend) {
  const std::size_t frames = bus.room.size();
  const auto first = static_cast<std::size_t>(std::max(0.0, start * rate));
  if (first >= frames) return;
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
  const float left = std::cos(angle) * std::numbers::sqrt2_v<float>;
  const float right = std::sin(angle) * std::numbers::sqrt2_v<float>;
  const std::size_t count = std::min(sound.size(), frames - first);
  for (std::size_t i = 0; i < count; ++i) {
    const float s = sound[i];
    const std::size_t f = first + i;
    bus.stereo[2 * f] += s * left;
    bus.stereo[2 * f + 1] += s * right;
    bus.room[f] += s * roomSend;
    bus.echo[f] += s * echoSend;
  }
}

bool mixNotes(const Song& song, float rate, Bus& bus, const std::stop_token& stop) {
  std::vector<float> sound;
  for (std::size_t n = 0; n < song.notes.size(); ++n) {
    if (n % 64 == 0 && stop.stop_requested()) return false;
    const SongNote& note = song.notes[n];
    const Patch& patch = song.instruments[note.instrument];
    renderNote(patch, {note.midi, note.velocity, note.seconds, static_cast<std::uint32_t>(n + 1)}, rate,
               sound);
    mixIn(bus, sound, note.start, rate, patch.pan, patch.reverb, patch.echo);
  }
  return true;
}

bool mixDrums(const Song& song, float rate, Bus& bus, const std::stop_token& stop) {
  std::vector<float> sound;
  for (std::size_t n = 0; n < song.drums.size(); ++n) {
    if (n % 64 == 0 && stop.stop_requested()) return false;
    const DrumHit& hit = song.drums[n];
    renderDrum(hit.drum, hit.velocity * song.drumLevel, rate, static_cast<std::uint32_t>(n + 7), sound);
    mixIn(bus, sound, hit.start, rate, drumPan(hit.drum), song.drumReverb, 0.0f);
  }
  return true;
}

// The echo feeds the room a little too, so repeats blend in rather than stand apart.
void runEffects(const Song& song, float rate, Bus& bus) {
  PingPongDelay echo(rate, static_cast<float>(song.echoSeconds), song.echoFeedback);
  Reverb room(rate, song.room);
  for (std::size_t f = 0; f < bus.room.size(); ++f) {
    auto [echoLeft, echoRight] = echo.process(bus.echo[f]);
    auto [roomLeft, roomRight] = room.process(bus.room[f] + 0.3f * (echoLeft + echoRight));
    bus.stereo[2 * f] += echoLeft + roomLeft * song.roomLevel;
    bus.stereo[2 * f + 1] += echoRight + roomRight * song.roomLevel;
  }
}

// A rational approximation of tanh, exact enough below |x| = 3 and much cheaper.
float softClip(float x) {
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// Gentle saturation rounds off the few highest peaks, then the whole piece is scaled to the
// target peak; a short fade in and the fade out finish it.
void master(const Song& song, float rate, std::span<float> stereo) {
  float peak = 0;
  for (float s : stereo) peak = std::max(peak, std::abs(s));
  if (peak <= 0) return;
  constexpr float kDrive = 1.3f;
  const float driveScale = kDrive / peak;
  const float target = std::pow(10.0f, kSongPeakDb / 20.0f) / softClip(kDrive);
  const std::size_t frames = stereo.size() / 2;
  const auto fadeIn = static_cast<std::size_t>(0.02 * rate);
  const auto fadeOut = std::min(frames, static_cast<std::size_t>(song.fadeOutSeconds * rate));
  for (std::size_t f = 0; f < frames; ++f) {
    float gain = target;
    if (f < fadeIn) gain *= static_cast<float>(f) / fadeIn;
    if (f + fadeOut > frames) {
      float left = static_cast<float>(frames - f) / static_cast<float>(fadeOut);
      gain *= left * left;
    }
    for (int c = 0; c < 2; ++c) stereo[2 * f + c] = softClip(stereo[2 * f + c] * driveScale) * gain;
  }
}

}  // namespace

bool renderSong(const Song& song, float rate, std::span<float> stereo, const std::stop_token& stop) {
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  const std::size_t frames = stereo.size() / 2;
  Bus bus{stereo, std::vector<float>(frames), std::vector<float>(frames)};
  if (!mixNotes(song, rate, bus, stop) || !mixDrums(song, rate, bus, stop)) return false;
  if (stop.stop_requested()) return false;
  runEffects(song, rate, bus);
  master(song, rate, stereo);
  return true;
}

}  // namespace rc::synth
