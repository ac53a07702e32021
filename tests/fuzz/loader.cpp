// libFuzzer entry point: the game data loader (container walk, header pass,
// full pass, script binding) over arbitrary bytes.
#include "tests/fuzz/LoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunLoaderInput(data, size);
  return 0;
}
