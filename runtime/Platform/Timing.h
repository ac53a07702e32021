// The runtime's microsecond clock and the precise sleep of the frame timer.
#pragma once

#include <cstdint>

// Longest wait of SleepMicroseconds: three seconds.
constexpr int64_t kMaxSleepMicroseconds = 3'000'000;

// Records the clock's start; called once by the runtime's first
// initialisation. Until then the clock counts from its first reading.
void InitMicrosecondClock();
// Microseconds since InitMicrosecondClock; any thread.
int64_t GetTimeMicroseconds();

// Waits `us` microseconds (at most three seconds): a blocking sleep for all
// but the sleep margin, then a spin that pumps window messages until the
// deadline. Answers the clock time at which it returned, or 0 at once when
// `us` is zero or negative. Main thread.
int64_t SleepMicroseconds(int64_t us);

// The system sleep: blocks for the given milliseconds; zero or less gives
// up the rest of the time slice.
void SleepMs(int milliseconds);

// How SleepMicroseconds divides a wait: the length after the cap, and the
// milliseconds of its blocking part (0: spin only).
struct SleepPlan {
  int64_t microseconds;
  int64_t coarseMilliseconds;
};
SleepPlan PlanSleep(int64_t us, int64_t marginMilliseconds);

// Converts a count of a counter running at `frequency` counts per second to
// microseconds without overflowing for any count a 64-bit counter reaches.
int64_t CounterToMicroseconds(int64_t counts, int64_t frequency);
