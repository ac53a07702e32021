// libFuzzer entry point: the achievement cache file reader over arbitrary
// bytes.
#include "tests/fuzz/AchievementCacheFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RunAchievementCacheInput(data, size);
  return 0;
}
