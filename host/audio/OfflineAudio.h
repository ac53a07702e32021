// An output that plays into memory instead of a sound card: the caller asks
// for frames and the fill callback renders them at once. Tests and
// benchmarks run the mixer on it with a virtual clock, so that what they
// hear does not depend on the machine's timing.
#pragma once

#include <cstdint>

#include "host/audio/HostAudio.h"

struct HostOfflineOutput;

HostOfflineOutput* HostOfflineOutput_Open(const HostAudioFormat& format, HostAudioFill fill, void* user);
// Clears `frames` frames at `buffer` and has the callback fill them.
void HostOfflineOutput_Render(HostOfflineOutput* output, void* buffer, int32_t frames);
void HostOfflineOutput_Close(HostOfflineOutput* output);
