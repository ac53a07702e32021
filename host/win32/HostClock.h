// The host's clocks: a high-resolution monotonic counter and a millisecond
// tick count, both unaffected by changes of the wall-clock time.
#pragma once

#include <cstdint>

// Counts per second of HostCounterNow(); 0 when there is no such counter.
int64_t HostCounterFrequency();
// The current count of the high-resolution counter.
int64_t HostCounterNow();
// Milliseconds of the monotonic clock.
int64_t HostTickCountMs();
