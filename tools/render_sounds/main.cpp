// Writes every synthesised sound of the game to a 16-bit PCM WAV file, so the sounds can be
// listened to and checked with sox:
//
//   render_sounds out/          # out/coin_1.wav, ..., out/music_4.wav
//   sox --i out/coin_1.wav
//
// Exits with 1 when a sound could not be made or a file could not be written.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "platform/audio/synth/SoundSet.h"
#include "platform/log/Log.h"

namespace {

void put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xffff));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

// The clip's samples: those it holds, or a streamed clip's read from its first frame to its last.
std::vector<std::int16_t> samplesOf(const rc::AudioClip& clip) {
  const auto held = clip.samples();
  if (!clip.isStreamed()) return {held.begin(), held.end()};
  std::vector<std::int16_t> samples(clip.frames() * static_cast<std::size_t>(clip.channels()));
  clip.readerFactory()()(samples);
  return samples;
}

// A canonical 44-byte RIFF header followed by the little-endian samples.
bool writeWav(const std::filesystem::path& path, const rc::AudioClip& clip) {
  std::ofstream out(path, std::ios::binary);
  const std::vector<std::int16_t> samples = samplesOf(clip);
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto channels = static_cast<std::uint16_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
  out.write("RIFF", 4);
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, channels);
  put32(out, rate);
  put32(out, rate * channels * 2);
  put16(out, static_cast<std::uint16_t>(channels * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : "sounds";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  rc::SoundSet sounds(rc::synth::gameSoundRecipes());
  sounds.waitForBackground();
  int failures = 0;
  for (const std::string& name : sounds.names()) {
    auto clip = sounds.clip(name);
    const auto path = dir / (name + ".wav");
    if (clip->state() != rc::ClipState::Ready || !writeWav(path, *clip)) {
      rc::log::warn("render_sounds: could not write {}", path.string());
      ++failures;
      continue;
    }
    std::printf("%-14s %6.2f s  %d Hz  %d ch  %s\n", name.c_str(), clip->length(), clip->sampleRate(),
                clip->channels(), path.c_str());
  }
  return failures == 0 ? 0 : 1;
}
