#include "host/audio/OfflineAudio.h"

#include <cstring>

struct HostOfflineOutput {
  HostAudioFormat format;
  HostAudioFill fill = nullptr;
  void* user = nullptr;
};

HostOfflineOutput* HostOfflineOutput_Open(const HostAudioFormat& format, HostAudioFill fill, void* user) {
  auto* output = new HostOfflineOutput;
  output->format = format;
  output->fill = fill;
  output->user = user;
  return output;
}

void HostOfflineOutput_Render(HostOfflineOutput* output, void* buffer, int32_t frames) {
  if (output == nullptr || frames <= 0) return;
  const size_t frameBytes = size_t(output->format.channels) * (output->format.floatSamples ? 4 : 2);
  std::memset(buffer, 0, size_t(frames) * frameBytes);
  output->fill(output->user, buffer, frames);
}

void HostOfflineOutput_Close(HostOfflineOutput* output) { delete output; }
