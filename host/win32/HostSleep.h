// Timed waits of the host.
#pragma once

#include <cstdint>

// Blocks the calling thread for at least the given relative time on the
// monotonic clock; signals do not cut the wait short. Zero or less returns
// at once.
void HostSleepNanoseconds(int64_t nanoseconds);
