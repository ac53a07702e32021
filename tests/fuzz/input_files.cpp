// libFuzzer entry point: the input record frames and gamepad mapping texts.
#include "tests/fuzz/InputFilesFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!RunRecordFrameInput(data, size) || !RunMappingInput(data, size)) __builtin_trap();
  return 0;
}
