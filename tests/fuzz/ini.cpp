// libFuzzer entry point: the ini reader and writer.
#include "tests/fuzz/IniFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A written form its own reader cannot read back is a fault.
  if (!RunIniInput(data, size)) __builtin_trap();
  return 0;
}
