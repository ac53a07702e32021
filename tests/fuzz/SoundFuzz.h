// The body of the sound data fuzz target, shared with the unit tests that
// run it over damaged inputs in every build: the bytes as a WAVE image and
// as Ogg Vorbis data decoded whole.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Sound/AudioEngine.h"
#include "runtime/Sound/Audio_Ogg.h"
#include "runtime/Sound/DADavaVI/AL.h"
#include "runtime/Sound/DADavaVI/ALC.h"

// False when a buffer made from the bytes claims more samples than the
// bytes hold.
inline bool RunSoundInput(const uint8_t* data, size_t size) {
  if (!alIsInitialised()) {
    alcUseOfflineDevice(true);
    alInit(nullptr, nullptr);
  }
  bool sound = true;
  if (const uint32_t buffer = alCreateBufferFromWavImage(data, int64_t(size))) {
    int32_t bytes = 0;
    alGetBufferi(buffer, AL_SIZE, &bytes);
    sound = bytes > 0 && size_t(bytes) <= size;
    alDeleteBuffers(1, &buffer);
  }
  CAudioSound ogg;
  ogg.fileName = "fuzz";
  ogg.compressedData = data;
  ogg.compressedSize = int32_t(size > size_t(INT32_MAX) ? INT32_MAX : size);
  if (const uint32_t buffer = DecompressOgg(&ogg)) {
    alBufferOwnData(buffer);
    alDeleteBuffers(1, &buffer);
  }
  return sound;
}
