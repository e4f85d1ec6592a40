#pragma once
// The OpenAL output on a device that is open already: the system's device (OpenAlBackend.cpp) or
// OpenAL Soft's loopback device (desktop/OpenAlLoopback.cpp; the browser's OpenAL has none).
//
//   ALCdevice* device = alcOpenDevice(nullptr);
//   std::unique_ptr<rc::AudioBackend> output = rc::withContext(device, nullptr, nullptr);
//
// Not a public header of rc_audio.

#include <AL/alc.h>

#include <memory>

#include "platform/audio/AudioBackend.h"

namespace rc {

/// ALC_EXT_disconnect's query of whether the device is still there (the extension's registered
/// value; the browser's OpenAL headers do not name it, and it has no such extension).
constexpr ALCenum kAlcConnected = 0x313;

/// OpenAL Soft's alcRenderSamplesSOFT: renders frames of a loopback device into memory.
using RenderSamples = void (*)(ALCdevice* device, ALCvoid* buffer, ALCsizei frames);

/// An output on `device` with a context made with `attributes` (nullptr: the device's own); it
/// renders into memory through `renderSamples` when that is given. nullptr (the device closed)
/// when no context could be made.
std::unique_ptr<AudioBackend> withContext(ALCdevice* device, const ALCint* attributes, RenderSamples renderSamples);

}  // namespace rc
