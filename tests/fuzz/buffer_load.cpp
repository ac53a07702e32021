// libFuzzer entry point: buffer loading and reading untrusted buffer bytes.
#include "tests/fuzz/BufferLoadFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A buffer whose position or used size left its data is a fault.
  if (!RunBufferLoadInput(data, size)) __builtin_trap();
  return 0;
}
