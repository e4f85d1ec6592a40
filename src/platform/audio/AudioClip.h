#pragma once
// A clip: 16-bit PCM samples (mono or interleaved stereo) with their sample rate, either held
// whole (a sound effect) or streamed: made a chunk at a time by a reader as they play (a music
// track, which would otherwise hold megabytes of samples).
//
//   auto clip = std::make_shared<rc::AudioClip>(rc::AudioClipDef{.name = "coin_1", .frames = 13230});
//   clip->setSamples(floatSamples);   // from any thread; the clip becomes ready
//   double seconds = clip->length();  // 0.3, known before the samples exist
//
//   track->setStream(readers);                        // a ClipReaderFactory; samples() stays empty
//   rc::ClipReader reader = track->readerFactory()();  // reader(chunk): the first frames, then the next
//
// A clip's length is fixed when it is created, so a clip made later on a worker thread can be
// handed to sources (and its length read) at once; a source asked to play it before it is ready
// starts when it is. A clip whose samples could not be made is failed: it plays as silence. A
// long clip (a music track) may give its samples (or its reader factory) back when nothing needs
// it for a while, and be made again later.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace rc {

/// How a clip is made; no reference to it is kept.
struct AudioClipDef {
  std::string name{};      ///< shown in log lines
  int sampleRate = 44100;  ///< frames per second
  int channels = 1;        ///< 1 (mono) or 2 (interleaved stereo)
  std::size_t frames = 0;  ///< length in frames, fixed before the samples exist
};

/// Writes the next frames of a streamed clip into `out` (out.size() / channels frames,
/// interleaved), from the clip's first frame on; asked for no more frames than the clip has left.
using ClipReader = std::function<void(std::span<std::int16_t> out)>;
/// Makes a new reader of a streamed clip, at its first frame. Called from any thread, once per
/// play (and per loop), so it only reads what it captured.
using ClipReaderFactory = std::function<ClipReader()>;

/// Whether a clip's samples exist yet.
enum class ClipState { Pending, Ready, Failed };

class AudioClip {
 public:
  /// Makes a pending clip of the given length; `setSamples` or `markFailed` settles it.
  explicit AudioClip(const AudioClipDef& def);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return frames_; }
  /// The nominal length in seconds (frames / sample rate), whatever the state.
  double length() const;

  /// Stores float samples in [-1, 1] (values beyond are clipped) and makes the clip ready.
  /// Any thread, at most once; false (and the clip fails) when the count is not frames × channels.
  bool setSamples(std::span<const float> samples);
  /// The same for 16-bit samples.
  bool setSamples(std::vector<std::int16_t> samples);
  /// Makes the clip ready in its streamed form: its frames come from readers made by `factory` as
  /// they play, and `samples` stays empty. Any thread, at most once; false (and the clip fails)
  /// for an empty factory.
  bool setStream(ClipReaderFactory factory);
  /// Settles the clip as failed: it plays as silence.
  void markFailed();
  /// Frees the samples (or the reader factory) of a Ready clip, which becomes Pending again (to be
  /// made anew). Only on the thread that plays the clip, and only while no voice plays it.
  void dropSamples();

  /// The current state; a Failed clip never changes again, a Ready one only by `dropSamples`.
  ClipState state() const { return state_.load(std::memory_order_acquire); }
  /// The samples, interleaved; empty unless the clip is Ready and held whole.
  std::span<const std::int16_t> samples() const;
  /// Whether the clip is Ready in its streamed form.
  bool isStreamed() const;
  /// A copy of the streamed clip's reader factory, which stays usable after the clip is
  /// dropped; empty unless the clip is Ready and streamed. Only on the thread that plays the clip.
  ClipReaderFactory readerFactory() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::size_t frames_;
  std::vector<std::int16_t> samples_;
  ClipReaderFactory readers_;
  std::atomic<ClipState> state_{ClipState::Pending};
};

}  // namespace rc
