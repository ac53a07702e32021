// Sound output and capture over SDL2 audio: the two real devices of the
// mixer sit on these. Output pulls frames from the mixer through a callback
// on SDL's audio thread; capture hands 16-bit mono samples to a callback as
// they arrive. Nothing here knows the mixer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HostAudioOutput;
struct HostAudioCapture;

// Fills `frames` frames of interleaved samples (16-bit or 32-bit float, as
// opened) at `buffer`.
using HostAudioFill = void (*)(void* user, void* buffer, int32_t frames);

struct HostAudioFormat {
  int32_t frequency = 48000;
  int32_t channels = 2;
  bool floatSamples = true;  // else signed 16-bit
};

// Opens the default output device asking for `wanted`; the device may give
// another rate or channel count, written to *obtained. Playback starts
// paused; null when no device opens.
HostAudioOutput* HostAudioOutput_Open(const HostAudioFormat& wanted, HostAudioFormat* obtained,
                                      HostAudioFill fill, void* user);
void HostAudioOutput_Start(HostAudioOutput* output);
void HostAudioOutput_Stop(HostAudioOutput* output);
// Stops the callback (waiting for a running one to return) and closes.
void HostAudioOutput_Close(HostAudioOutput* output);

// The names of the capture devices the system reports now.
std::vector<std::string> HostAudioCapture_DeviceNames();
// Receives `count` signed 16-bit mono samples at 16000 Hz.
using HostAudioCaptureSink = void (*)(void* user, const int16_t* samples, int32_t count);
// Opens the named capture device for 16-bit mono at 16000 Hz (the system
// converts); recording starts at once. Null when the name is unknown or the
// device does not open.
HostAudioCapture* HostAudioCapture_Open(const char* name, HostAudioCaptureSink sink, void* user);
void HostAudioCapture_Close(HostAudioCapture* capture);
