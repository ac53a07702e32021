// libFuzzer entry point: the PNG decoder.
#include "tests/fuzz/ImageDecodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!RunImageDecodeInput(FuzzedDecoder::Png, data, size)) __builtin_trap();
  return 0;
}
