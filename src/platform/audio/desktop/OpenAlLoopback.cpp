// The loopback output: OpenAL Soft's ALC_SOFT_loopback device, which mixes into memory as fast as
// it is asked (tests, the benchmarks, --record).
#include <AL/alext.h>

#include "platform/audio/internal/AudioLibraryLog.h"
#include "platform/audio/internal/OpenAlContext.h"

namespace rc {

std::unique_ptr<AudioBackend> openLoopbackBackend(int sampleRate) {
  // Runs before the first OpenAL call, because the library chooses its log file when it first sets
  // itself up.
  routeAudioLibraryLogs();
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
  // Extension functions are looked up at run time; the device argument is null because none is
  // open yet.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto renderSamples =
      reinterpret_cast<RenderSamples>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (openLoopback == nullptr || renderSamples == nullptr) return nullptr;
  ALCdevice* device = openLoopback(nullptr);
  // Flushed before the null check, so the messages of a failed open reach the log too.
  flushAudioLibraryLogs();
  if (device == nullptr) return nullptr;
  // Key and value pairs closed by a 0; stereo floats match the interleaved buffer that render
  // fills.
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
