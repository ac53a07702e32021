// libFuzzer entry point: the GIF decoder.
#include "tests/fuzz/ImageDecodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!RunImageDecodeInput(FuzzedDecoder::Gif, data, size)) __builtin_trap();
  return 0;
}
