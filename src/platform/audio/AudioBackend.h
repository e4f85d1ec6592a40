#pragma once
// The output behind an AudioMixer: OpenAL Soft (the system's device or a loopback device that
// renders into memory) or the null output that plays nothing. The mixer keeps every voice's
// settings itself and only forwards them here, so it can move its voices to the null output when
// the device is lost. Voices are numbered by the mixer; the backend follows its numbering.
//
//   std::unique_ptr<rc::AudioBackend> out = rc::openSystemBackend();
//   if (!out) out = std::make_unique<rc::NullBackend>();
//   out->addVoice(0);
//   out->setClip(0, clip);
//   out->start(0, 0.0);
//
// Not a public header of rc_audio: only the mixer (and tests that lose a device) use it.

#include <memory>
#include <span>

namespace rc {

class AudioClip;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Makes voice `id` (stopped, no clip). Ids are reused after `removeVoice`.
  virtual void addVoice(int id) = 0;
  virtual void removeVoice(int id) = 0;
  /// Gives the voice a Ready clip (stopping it); a clip without samples makes it silent.
  virtual void setClip(int id, const std::shared_ptr<const AudioClip>& clip) = 0;
  virtual void setLoop(int id, bool loop) = 0;
  /// Linear gain: the voice's volume times its group's level.
  virtual void setGain(int id, float gain) = 0;
  virtual void setPitch(int id, float pitch) = 0;
  /// Starts (or restarts) the voice `offset` seconds into its clip.
  virtual void start(int id, double offset) = 0;
  virtual void stop(int id) = 0;
  virtual bool isPlaying(int id) const = 0;
  /// False once the output device is gone.
  virtual bool connected() const = 0;
  /// Moves the output's own clock on; only the null output needs it.
  virtual void advance(double seconds) = 0;
  /// Renders the next frames of the mix (interleaved stereo floats); false when this output
  /// cannot render into memory.
  virtual bool render(std::span<float> stereo) = 0;
};

/// Opens the system's default output device; nullptr when there is none (no sound card).
std::unique_ptr<AudioBackend> openSystemBackend();
/// Opens an OpenAL loopback device that renders stereo floats at `sampleRate` into memory;
/// nullptr when the extension is missing.
std::unique_ptr<AudioBackend> openLoopbackBackend(int sampleRate);

}  // namespace rc
