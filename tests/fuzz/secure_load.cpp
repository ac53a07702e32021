// libFuzzer entry point: the protected map save reader.
#include "tests/fuzz/SecureLoadFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunSecureLoadInput(data, size);
  return 0;
}
