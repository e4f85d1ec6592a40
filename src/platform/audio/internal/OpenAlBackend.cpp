// The OpenAL Soft output: one AL source per voice, one AL buffer per clip (shared by the voices
// that play it). Voices are plain, non-spatial sources: relative to the listener at its position.
// Several mixers can live at once (tests, the benchmark), so each call first makes this
// output's context current.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/internal/AudioLibraryLog.h"

namespace rc {
namespace {

class OpenAlBackend final : public AudioBackend {
 public:
  OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT renderSamples)
      : device_(device), context_(context), renderSamples_(renderSamples) {
    canDisconnect_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
  }

  ~OpenAlBackend() override {
    bind();
    for (ALuint source : sources_) {
      if (source != 0) alDeleteSources(1, &source);
    }
    for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void addVoice(int id) override {
    bind();
    if (static_cast<std::size_t>(id) >= sources_.size()) sources_.resize(id + 1, 0);
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) source = 0;
    if (source != 0) {
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0, 0, 0);
      alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    }
    sources_[id] = source;
  }

  void removeVoice(int id) override {
    bind();
    if (sources_[id] != 0) alDeleteSources(1, &sources_[id]);
    sources_[id] = 0;
  }

  void setClip(int id, const std::shared_ptr<const AudioClip>& clip) override {
    bind();
    ALuint source = sources_[id];
    if (source == 0) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
  }

  void setLoop(int id, bool loop) override { sourcei(id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }
  void setGain(int id, float gain) override { sourcef(id, AL_GAIN, gain); }
  void setPitch(int id, float pitch) override { sourcef(id, AL_PITCH, pitch); }

  void start(int id, double offset) override {
    bind();
    ALuint source = sources_[id];
    if (source == 0 || !hasBuffer(source)) return;
    alSourceStop(source);
    if (offset > 0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(source);
  }

  void stop(int id) override {
    bind();
    if (sources_[id] != 0) alSourceStop(sources_[id]);
  }

  bool isPlaying(int id) const override {
    bind();
    if (sources_[id] == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[id], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }

  bool connected() const override {
    if (!canDisconnect_) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
    return connected == ALC_TRUE;
  }

  void advance(double) override {}

  bool render(std::span<float> stereo) override {
    if (renderSamples_ == nullptr) return false;
    bind();
    renderSamples_(device_, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
    return true;
  }

 private:
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the clip's address from being reused
    ALuint id = 0;
  };

  void bind() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  void sourcei(int id, ALenum param, ALint value) {
    bind();
    if (sources_[id] != 0) alSourcei(sources_[id], param, value);
  }

  void sourcef(int id, ALenum param, float value) {
    bind();
    if (sources_[id] != 0) alSourcef(sources_[id], param, value);
  }

  static bool hasBuffer(ALuint source) {
    ALint buffer = 0;
    alGetSourcei(source, AL_BUFFER, &buffer);
    return buffer != 0;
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
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &buffer);
      return 0;
    }
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  LPALCRENDERSAMPLESSOFT renderSamples_;
  bool canDisconnect_ = false;
  std::vector<ALuint> sources_;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
};

std::unique_ptr<AudioBackend> withContext(ALCdevice* device, const ALCint* attributes,
                                          LPALCRENDERSAMPLESSOFT renderSamples) {
  ALCcontext* context = alcCreateContext(device, attributes);
  if (context == nullptr) {
    alcCloseDevice(device);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::make_unique<OpenAlBackend>(device, context, renderSamples);
}

}  // namespace

std::unique_ptr<AudioBackend> openSystemBackend() {
  routeAudioLibraryLogs();
  ALCdevice* device = alcOpenDevice(nullptr);
  flushAudioLibraryLogs();
  if (device == nullptr) return nullptr;
  return withContext(device, nullptr, nullptr);
}

std::unique_ptr<AudioBackend> openLoopbackBackend(int sampleRate) {
  routeAudioLibraryLogs();
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopback == nullptr || renderSamples == nullptr) return nullptr;
  ALCdevice* device = openLoopback(nullptr);
  flushAudioLibraryLogs();
  if (device == nullptr) return nullptr;
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               0};
  return withContext(device, attributes, renderSamples);
}

}  // namespace rc
