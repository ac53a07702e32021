#include "host/win32/HostSleep.h"

#include <time.h>

#include <cerrno>

void HostSleepNanoseconds(int64_t nanoseconds) {
  if (nanoseconds <= 0) return;
  constexpr int64_t kPerSecond = 1'000'000'000;
  timespec remaining{static_cast<time_t>(nanoseconds / kPerSecond),
                     static_cast<long>(nanoseconds % kPerSecond)};
  // A relative wait interrupted by a signal reports what is left; go on
  // with that so the whole wait happens, like an uninterruptible timer.
  while (clock_nanosleep(CLOCK_MONOTONIC, 0, &remaining, &remaining) == EINTR) {
  }
}
