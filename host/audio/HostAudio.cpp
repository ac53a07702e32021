#include "host/audio/HostAudio.h"

#include <SDL.h>

namespace {

bool EnsureAudioSubsystem() {
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) return true;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

}  // namespace

struct HostAudioOutput {
  SDL_AudioDeviceID device = 0;
  HostAudioFill fill = nullptr;
  void* user = nullptr;
  int32_t frameBytes = 0;
};

struct HostAudioCapture {
  SDL_AudioDeviceID device = 0;
  HostAudioCaptureSink sink = nullptr;
  void* user = nullptr;
};

namespace {

void OutputCallback(void* userdata, Uint8* stream, int length) {
  auto* output = static_cast<HostAudioOutput*>(userdata);
  output->fill(output->user, stream, length / output->frameBytes);
}

void CaptureCallback(void* userdata, Uint8* stream, int length) {
  auto* capture = static_cast<HostAudioCapture*>(userdata);
  capture->sink(capture->user, reinterpret_cast<const int16_t*>(stream), length / 2);
}

}  // namespace

HostAudioOutput* HostAudioOutput_Open(const HostAudioFormat& wanted, HostAudioFormat* obtained,
                                      HostAudioFill fill, void* user) {
  if (!EnsureAudioSubsystem()) return nullptr;
  auto* output = new HostAudioOutput;
  output->fill = fill;
  output->user = user;
  SDL_AudioSpec want{};
  want.freq = wanted.frequency;
  want.format = wanted.floatSamples ? AUDIO_F32SYS : AUDIO_S16SYS;
  want.channels = Uint8(wanted.channels);
  want.samples = 1024;
  want.callback = OutputCallback;
  want.userdata = output;
  SDL_AudioSpec have{};
  // The sample kind stays as asked (the mixer writes only the two kinds);
  // rate and channel count follow the device.
  output->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (output->device == 0) {
    delete output;
    return nullptr;
  }
  obtained->frequency = have.freq;
  obtained->channels = have.channels;
  obtained->floatSamples = wanted.floatSamples;
  output->frameBytes = have.channels * (wanted.floatSamples ? 4 : 2);
  return output;
}

void HostAudioOutput_Start(HostAudioOutput* output) {
  if (output != nullptr) SDL_PauseAudioDevice(output->device, 0);
}

void HostAudioOutput_Stop(HostAudioOutput* output) {
  if (output != nullptr) SDL_PauseAudioDevice(output->device, 1);
}

void HostAudioOutput_Close(HostAudioOutput* output) {
  if (output == nullptr) return;
  SDL_CloseAudioDevice(output->device);
  delete output;
}

std::vector<std::string> HostAudioCapture_DeviceNames() {
  std::vector<std::string> names;
  if (!EnsureAudioSubsystem()) return names;
  const int count = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetAudioDeviceName(i, 1);
    if (name != nullptr) names.emplace_back(name);
  }
  return names;
}

HostAudioCapture* HostAudioCapture_Open(const char* name, HostAudioCaptureSink sink, void* user) {
  if (name == nullptr || name[0] == '\0' || !EnsureAudioSubsystem()) return nullptr;
  auto* capture = new HostAudioCapture;
  capture->sink = sink;
  capture->user = user;
  SDL_AudioSpec want{};
  want.freq = 16000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = CaptureCallback;
  want.userdata = capture;
  SDL_AudioSpec have{};
  capture->device = SDL_OpenAudioDevice(name, 1, &want, &have, 0);
  if (capture->device == 0) {
    delete capture;
    return nullptr;
  }
  SDL_PauseAudioDevice(capture->device, 0);
  return capture;
}

void HostAudioCapture_Close(HostAudioCapture* capture) {
  if (capture == nullptr) return;
  SDL_CloseAudioDevice(capture->device);
  delete capture;
}
