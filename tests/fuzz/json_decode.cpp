// libFuzzer entry point: json_decode and the JSON map reader.
#include "tests/fuzz/JsonDecodeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A text the writer made that its own reader refuses is a fault.
  if (!RunJsonDecodeInput(data, size)) __builtin_trap();
  return 0;
}
