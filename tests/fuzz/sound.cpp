// libFuzzer entry point: WAVE images and Ogg Vorbis data.
#include "tests/fuzz/SoundFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!RunSoundInput(data, size)) __builtin_trap();
  return 0;
}
