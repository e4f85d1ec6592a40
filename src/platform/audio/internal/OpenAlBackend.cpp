// The OpenAL Soft output: one AL source per voice. A short clip is one AL buffer (shared by the
// voices that play it); a long one is streamed through a few short buffers per voice, refilled
// as they play, so OpenAL never holds a copy of a whole track. A long clip held whole refills
// them from its samples; a streamed clip (a music track) from a ClipFeed, whose chunks the
// output's feeder thread makes a few ahead. The refill never waits for the feeder: a chunk that
// is late leaves the stream dry for a moment, and it goes on at the next refill. The loopback
// output, which renders as fast as it is asked, makes a late chunk itself instead, so what it
// renders never depends on the feeder's timing. Voices are plain, non-spatial sources: relative
// to the listener at its position.
// Several mixers can live at once (tests, the benchmark), so each call first makes this
// output's context current.

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/internal/AudioLibraryLog.h"
#include "platform/audio/internal/ClipFeed.h"
#include "platform/audio/internal/ClipFeeder.h"
#include "platform/audio/internal/OpenAlContext.h"

namespace rc {
namespace {

// A streamed voice queues this many buffers of this many frames: 0.5 s of a 32 kHz track, which
// outlasts any frame the game takes.
constexpr std::size_t kStreamChunkFrames = 4096;
constexpr std::size_t kStreamBuffers = 4;
// The loopback output renders this many frames at a time, refilling the streams in between.
constexpr std::size_t kRenderSliceFrames = 1024;

bool streams(const AudioClip& clip) {
  return clip.isStreamed() || clip.frames() > kStreamChunkFrames * kStreamBuffers;
}

ALenum formatOf(const AudioClip& clip) { return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, RenderSamples renderSamples)
      : device_(device), context_(context), renderSamples_(renderSamples) {
    canDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
  }

  ~OpenAlBackend() override {
    bind();
    for (Voice& voice : voices_) release(voice);
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void addVoice(int id) override {
    bind();
    if (static_cast<std::size_t>(id) >= voices_.size()) voices_.resize(id + 1);
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) source = 0;
    if (source != 0) {
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
      alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    }
    voices_[id] = Voice{.source = source};
  }

  void removeVoice(int id) override {
    bind();
    release(voices_[id]);
    voices_[id] = Voice{};
  }

  void setClip(int id, const std::shared_ptr<const AudioClip>& clip) override {
    bind();
    Voice& voice = voices_[id];
    if (voice.source == 0) return;
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);  // also takes a stream's buffers off its queue
    voice.streaming = false;
    dropFeed(voice);
    voice.stream = clip && streams(*clip) ? clip : nullptr;
    if (!voice.stream) alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    applyLoop(voice);
  }

  void setLoop(int id, bool loop) override {
    bind();
    voices_[id].loop = loop;
    if (voices_[id].feed) voices_[id].feed->setLoop(loop);
    applyLoop(voices_[id]);
  }

  void setGain(int id, float gain) override { sourcef(id, AL_GAIN, gain); }
  void setPitch(int id, float pitch) override { sourcef(id, AL_PITCH, pitch); }

  void start(int id, double offset) override {
    bind();
    Voice& voice = voices_[id];
    if (voice.source == 0) return;
    if (voice.stream) {
      startStream(voice, offset);
      return;
    }
    if (!hasBuffer(voice.source)) return;
    alSourceStop(voice.source);
    if (offset > 0) alSourcef(voice.source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(voice.source);
  }

  void stop(int id) override {
    bind();
    voices_[id].streaming = false;
    dropFeed(voices_[id]);
    if (voices_[id].source != 0) alSourceStop(voices_[id].source);
  }

  bool isPlaying(int id) const override {
    bind();
    const Voice& voice = voices_[id];
    if (voice.source == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // A stream that ran dry for a moment goes on at the next refill.
    if (voice.stream) return voice.streaming && (state == AL_PLAYING || hasMoreToQueue(voice));
    return state == AL_PLAYING;
  }

  bool connected() const override {
    if (!canDisconnect_) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_, kAlcConnected, 1, &connected);
    return connected == ALC_TRUE;
  }

  void advance(double) override {
    bind();
    refillStreams();
  }

  bool render(std::span<float> stereo) override {
    if (renderSamples_ == nullptr) return false;
    bind();
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t at = 0; at < frames; at += kRenderSliceFrames) {
      refillStreams();
      const std::size_t count = std::min(kRenderSliceFrames, frames - at);
      renderSamples_(device_, stereo.data() + 2 * at, static_cast<ALCsizei>(count));
    }
    return true;
  }

 private:
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the clip's address from being reused
    ALuint id = 0;
  };

  struct Voice {
    ALuint source = 0;
    std::shared_ptr<const AudioClip> stream{};      // the streamed clip; none for a one-buffer clip
    std::shared_ptr<ClipFeed> feed{};               // a read clip's chunks, while it plays
    std::array<ALuint, kStreamBuffers> buffers{};  // the stream's buffers, made on first use
    std::vector<ALuint> idle{};                     // those of the stream's buffers off its queue
    std::size_t next = 0;                           // a held clip's next frame to queue
    bool loop = false;
    bool streaming = false;  // started, and not yet stopped or drained
  };

  void bind() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  void sourcef(int id, ALenum param, float value) {
    bind();
    if (voices_[id].source != 0) alSourcef(voices_[id].source, param, value);
  }

  static bool hasBuffer(ALuint source) {
    ALint buffer = 0;
    alGetSourcei(source, AL_BUFFER, &buffer);
    return buffer != 0;
  }

  // A stream loops by queueing its start again, never by OpenAL's looping of the queue.
  static void applyLoop(const Voice& voice) {
    if (voice.source != 0) alSourcei(voice.source, AL_LOOPING, voice.loop && !voice.stream ? AL_TRUE : AL_FALSE);
  }

  void release(Voice& voice) {
    if (voice.source != 0) alDeleteSources(1, &voice.source);
    if (voice.buffers[0] != 0) alDeleteBuffers(static_cast<ALsizei>(kStreamBuffers), voice.buffers.data());
    dropFeed(voice);
  }

  // Lets a read clip's chunks go; the feeder is told, so it gives back what they held.
  void dropFeed(Voice& voice) {
    if (!voice.feed) return;
    voice.feed.reset();
    feeder_.wake();
  }

  static bool hasMoreToQueue(const Voice& voice) {
    if (voice.feed) return !voice.feed->finished();
    return !voice.stream->samples().empty() && (voice.loop || voice.next < voice.stream->frames());
  }

  void startStream(Voice& voice, double offset) {
    alSourceStop(voice.source);
    alSourcei(voice.source, AL_BUFFER, 0);
    if (voice.buffers[0] == 0) alGenBuffers(static_cast<ALsizei>(kStreamBuffers), voice.buffers.data());
    voice.idle.assign(voice.buffers.begin(), voice.buffers.end());
    const AudioClip& clip = *voice.stream;
    const auto start = static_cast<std::size_t>(std::max(offset, 0.0) * clip.sampleRate());
    dropFeed(voice);
    if (clip.isStreamed()) {
      voice.feed = std::make_shared<ClipFeed>(
          clip, ClipFeedDef{.chunkFrames = kStreamChunkFrames, .startFrame = start, .loop = voice.loop});
      feeder_.add(voice.feed);
    } else {
      voice.next = voice.loop && clip.frames() > 0 ? start % clip.frames() : start;
    }
    fillQueue(voice);
  }

  // Queues the stream's next chunks in its idle buffers, (re)starting the source when it has any
  // queued; the stream goes on while it has chunks queued or more to come.
  void fillQueue(Voice& voice) {
    while (!voice.idle.empty() && queueChunk(voice, voice.idle.back())) voice.idle.pop_back();
    ALint queued = 0;
    alGetSourcei(voice.source, AL_BUFFERS_QUEUED, &queued);
    voice.streaming = queued > 0 || hasMoreToQueue(voice);
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    if (queued > 0 && state != AL_PLAYING) alSourcePlay(voice.source);
  }

  // Queues the stream's next chunk in `buffer`; false when none is ready or there is nothing left.
  bool queueChunk(Voice& voice, ALuint buffer) {
    const AudioClip& clip = *voice.stream;
    const std::span<const std::int16_t> chunk = voice.feed ? readyChunk(*voice.feed) : heldChunk(voice);
    if (chunk.empty()) return false;
    alBufferData(buffer, formatOf(clip), chunk.data(), static_cast<ALsizei>(chunk.size_bytes()), clip.sampleRate());
    alSourceQueueBuffers(voice.source, 1, &buffer);
    if (voice.feed) {
      voice.feed->pop();
      feeder_.wake();
    } else {
      voice.next += chunk.size() / static_cast<std::size_t>(clip.channels());
    }
    return true;
  }

  // The next chunk of a clip held whole (from its start again when it loops).
  static std::span<const std::int16_t> heldChunk(Voice& voice) {
    const AudioClip& clip = *voice.stream;
    if (voice.loop && voice.next >= clip.frames()) voice.next = 0;
    if (!hasMoreToQueue(voice)) return {};
    const std::size_t count = std::min(kStreamChunkFrames, clip.frames() - voice.next);
    const auto channels = static_cast<std::size_t>(clip.channels());
    return clip.samples().subspan(voice.next * channels, count * channels);
  }

  // The feed's next chunk; the loopback output makes it itself when the feeder has not yet.
  std::span<const std::int16_t> readyChunk(ClipFeed& feed) const {
    std::span<const std::int16_t> chunk = feed.front();
    const bool makesLateChunks = renderSamples_ != nullptr;
    while (chunk.empty() && makesLateChunks && feed.produce(ClipFeed::Wait::Yes)) chunk = feed.front();
    return chunk;
  }

  // Puts the chunks a stream has played back on its queue with what follows.
  void refill(Voice& voice) {
    ALint processed = 0;
    alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(voice.source, 1, &buffer);
      voice.idle.push_back(buffer);
    }
    fillQueue(voice);
  }

  void refillStreams() {
    for (Voice& voice : voices_) {
      if (voice.streaming) refill(voice);
    }
  }

  // The AL buffer holding the clip's samples, made on first use; 0 for a clip without samples.
  ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->samples().empty()) return 0;
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) return found->second.id;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    auto samples = clip->samples();
    alBufferData(buffer, formatOf(*clip), samples.data(), static_cast<ALsizei>(samples.size_bytes()),
                 clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  RenderSamples renderSamples_;
  bool canDisconnect_ = false;
  std::vector<Voice> voices_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  ClipFeeder feeder_;
};

}  // namespace

std::unique_ptr<AudioBackend> withContext(ALCdevice* device, const ALCint* attributes,
                                          RenderSamples renderSamples) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) {
    alcCloseDevice(device);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::make_unique<OpenAlBackend>(device, context, renderSamples);
}

std::unique_ptr<AudioBackend> openSystemBackend() {
  routeAudioLibraryLogs();
  ALCdevice* device = alcOpenDevice(nullptr);
  flushAudioLibraryLogs();
  if (device == nullptr) return nullptr;
  return withContext(device, nullptr, nullptr);
}

}  // namespace rc
