// The device side of the mixer: start-up and shut-down of the layer, the
// output device (SDL audio, a silent real-time device when none opens, or
// the offline device of the tests), the one context, and capture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Sound/DADavaVI/ALInternal.h"

constexpr int32_t ALC_CAPTURE_DEVICE_SPECIFIER = 0x310;
constexpr int32_t ALC_CAPTURE_SAMPLES = 0x312;
constexpr int32_t ALC_DEVICE_SPECIFIER = 0x1005;

// Opens the device, creates the context and makes it current. False when
// already initialised, when exactly one of the two pointers is null, or
// when the context cannot be made current.
bool alInit(int* argc, char** argv);
// Clears the current context, frees it and closes its device.
bool alShutdown();
bool alIsInitialised();

ALCdevice_struct* alcOpenDevice();
bool alcCloseDevice(ALCdevice_struct* device);
ALCcontext* alcCreateContext(ALCdevice_struct* device, const int32_t* attributes);
void alcDestroyContext(ALCcontext* context);
bool alcMakeContextCurrent(ALCcontext* context);
ALCcontext* alcGetCurrentContext();
ALCdevice_struct* alcGetContextsDevice(ALCcontext* context);
void alcGetIntegerv(ALCdevice_struct* device, int32_t param, int32_t size, int32_t* out);
// ALC_CAPTURE_DEVICE_SPECIFIER without a device: the capture device names,
// each NUL-terminated, ended by an empty name. ALC_DEVICE_SPECIFIER with a
// device: its name. Otherwise null.
const char* alcGetString(ALCdevice_struct* device, int32_t param);
ALCdevice_struct* alcCaptureOpenDevice(const char* name, int32_t frequency, int32_t format, int32_t bufferSize);
bool alcCaptureCloseDevice(ALCdevice_struct* device);
void alcCaptureStart(ALCdevice_struct* device);
void alcCaptureStop(ALCdevice_struct* device);
void alcCaptureSamples(ALCdevice_struct* device, void* buffer, int32_t count);

// Configuration lookups: the layer has no store, the default is answered.
const char* ConfigValueString(const char* block, const char* key, const char* fallback);
bool ConfigValueBool(const char* block, const char* key, bool fallback);

// --- The offline device (tests, benchmarks) ---------------------------------
// While set, alcOpenDevice makes an offline device of that format and rate
// instead of opening the system's output, and the audio clock becomes
// virtual: it moves only when the offline device renders.
void alcUseOfflineDevice(bool on, int32_t format = 0x10011, int32_t frequency = 48000);
// Renders `frames` frames into `output` (device format, interleaved) as one
// block: the clock moves on by the block's length first, then the block is
// mixed and the sources advance. Null device: nothing.
void alcOfflineRender(void* output, int32_t frames);
// The names the capture list reports instead of the system's while set
// (tests); an empty list gives back the system's.
void alcSetTestCaptureDevices(const std::vector<std::string>& names);
// Hands samples to an open capture device as if its hardware had recorded
// them (tests).
void alcCaptureFeed(ALCdevice_struct* device, const int16_t* samples, int32_t count);
