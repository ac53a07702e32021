#include "host/win32/HostClock.h"

#include <time.h>

namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

bool ReadMonotonic(timespec* now) { return clock_gettime(CLOCK_MONOTONIC, now) == 0; }

}  // namespace

int64_t HostCounterFrequency() {
  timespec now;
  return ReadMonotonic(&now) ? kNanosecondsPerSecond : 0;
}

int64_t HostCounterNow() {
  timespec now;
  if (!ReadMonotonic(&now)) return 0;
  return static_cast<int64_t>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

int64_t HostTickCountMs() {
  timespec now;
  if (!ReadMonotonic(&now)) return 0;
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}
