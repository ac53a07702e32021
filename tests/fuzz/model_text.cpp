// libFuzzer entry point: the 3D model text reader and writer.
#include "tests/fuzz/ModelTextFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A written form its own reader cannot read back is a fault.
  if (!RunModelTextInput(data, size)) __builtin_trap();
  return 0;
}
