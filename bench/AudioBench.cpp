// Audio costs: making the sound set at start-up (the main thread's share; the music is made on a
// worker), the cost of mixing one chunk of a playing track, and the mixer's CPU share while a
// music track and four effects play, measured on the loopback device by rendering seconds of
// audio and comparing the CPU time spent to them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "audio/GameMusic.h"
#include "audio/GameSounds.h"
#include "platform/audio/synth/Composer.h"
#include "platform/audio/synth/SongRenderer.h"
#include "platform/audio/synth/SongStream.h"
#include "platform/audio/synth/SoundSet.h"
#include "platform/log/Log.h"

namespace {

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The main thread's cost of creating the game's sound set: all effects made, the worker started.
void BM_SoundSetStartup(benchmark::State& state) {
  rc::log::setQuiet(true);
  for (auto _ : state) {
    auto begin = std::chrono::steady_clock::now();
    auto sounds = std::make_unique<rc::SoundSet>(rc::synth::gameSoundRecipes());
    auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    sounds.reset();  // stops the worker, outside the measured time
  }
  state.counters["target_ms"] = 30;
}
BENCHMARK(BM_SoundSetStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// How long after start-up the last of the four tracks is ready (wall time, on the worker).
void BM_MusicReadyOnWorker(benchmark::State& state) {
  rc::log::setQuiet(true);
  for (auto _ : state) {
    rc::SoundSet sounds(rc::synth::gameSoundRecipes());
    sounds.waitForBackground();
  }
}
BENCHMARK(BM_MusicReadyOnWorker)->Unit(benchmark::kMillisecond)->Iterations(2);

// Each 4096-frame chunk (0.128 s) of every game track, mixed and mastered as a playing track is
// read: the mean, the 99th percentile and the slowest chunk, in ms of one thread's time. Chunks
// where many notes sound at once cost most; this is why a playing track's chunks are made ahead
// on a thread of their own rather than in a frame.
void BM_SongChunk(benchmark::State& state) {
  std::vector<std::int16_t> chunk(2 * rc::synth::kSongChunkFrames);
  std::vector<double> costs;
  for (auto _ : state) {
    for (const rc::synth::MusicDesign& design : rc::synth::gameMusic()) {
      auto song = std::make_shared<const rc::synth::Song>(rc::synth::composeSong(design.style));
      const auto frames = static_cast<std::size_t>(std::lround(song->seconds * rc::synth::kMusicRate));
      const auto peak = rc::synth::songPeak(*song, rc::synth::kMusicRate, frames, {});
      rc::synth::SongStream stream(song, rc::synth::kMusicRate, frames, peak.value_or(0.0f));
      while (stream.position() < frames) {
        const double begin = threadCpuMs();
        stream.read(chunk);
        costs.push_back(threadCpuMs() - begin);
        benchmark::DoNotOptimize(chunk.data());
      }
    }
  }
  std::sort(costs.begin(), costs.end());
  double total = 0;
  for (double ms : costs) total += ms;
  state.counters["chunk_mean_ms"] = total / static_cast<double>(costs.size());
  state.counters["chunk_p99_ms"] = costs[costs.size() * 99 / 100];
  state.counters["chunk_slowest_ms"] = costs.back();
}
BENCHMARK(BM_SongChunk)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten seconds of the mix rendered in 1024-frame blocks with a mixer update every 1/60 s, a
// track looping and four effects replayed whenever they end (at varied pitches, so they are
// resampled like in the game).
void BM_MixerCpuShare(benchmark::State& state) {
  rc::log::setQuiet(true);
  rc::SoundSet sounds(rc::synth::gameSoundRecipes());
  sounds.waitForBackground();
  rc::AudioMixer mixer({.output = rc::AudioOutput::Loopback, .loopbackSampleRate = 44100});
  auto music = mixer.createSource({.name = "music_1",
                                   .clip = sounds.clip("music_1"),
                                   .volume = 0.5f,
                                   .loop = true,
                                   .group = rc::AudioGroup::Music});
  std::vector<std::unique_ptr<rc::AudioSource>> effects;
  const char* names[] = {"coin_1", "release", "chest_1", "firework_2"};
  for (int i = 0; i < 4; ++i) {
    effects.push_back(mixer.createSource({.name = names[i],
                                          .clip = sounds.clip(names[i]),
                                          .volume = 0.75f,
                                          .pitch = 0.95f + 0.03f * static_cast<float>(i)}));
  }
  music->play();
  constexpr int kRate = 44100, kBlock = 1024;
  constexpr double kSeconds = 10.0;
  std::vector<float> block(2 * kBlock);
  double share = 0, energy = 0, samples = 0;
  for (auto _ : state) {
    double cpuBefore = processCpuSeconds();
    for (int frames = 0; frames < kSeconds * kRate; frames += kBlock) {
      for (auto& effect : effects) {
        if (!effect->isPlaying()) effect->play();
      }
      mixer.render(block);
      mixer.update(static_cast<double>(kBlock) / kRate);
      benchmark::DoNotOptimize(block.data());
    }
    share = (processCpuSeconds() - cpuBefore) / kSeconds;
    for (float s : block) energy += static_cast<double>(s) * s;  // the last block: proof it was not silent
    samples += static_cast<double>(block.size());
  }
  state.counters["cpu_share_percent"] = share * 100;
  state.counters["last_block_rms"] = std::sqrt(energy / samples);
  state.counters["target_percent"] = 2;
}
BENCHMARK(BM_MixerCpuShare)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
