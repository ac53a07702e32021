#include "runtime/Platform/Timing.h"

#include <thread>

#include "host/win32/HostClock.h"
#include "host/win32/HostSleep.h"
#include "runtime/Main/RunnerGlobals.h"

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1'000'000;

// Frequency 0 means the host has no high-resolution counter: the start is
// then the millisecond tick count in microseconds.
struct ClockState {
  int64_t frequency;
  int64_t start;
};

ClockState ReadClockStart() {
  int64_t frequency = HostCounterFrequency();
  if (frequency > 0) return {frequency, HostCounterNow()};
  return {0, HostTickCountMs() * 1000};
}

ClockState& Clock() {
  static ClockState state = ReadClockStart();
  return state;
}

}  // namespace

int64_t CounterToMicroseconds(int64_t counts, int64_t frequency) {
  if (frequency <= 0) return 0;
  // Whole seconds and the remainder separately: counts * 1,000,000 alone
  // would overflow after 2^63 / (10^6 * frequency) seconds (hours for a
  // nanosecond counter).
  int64_t seconds = counts / frequency;
  int64_t rest = counts % frequency;
  return seconds * kMicrosecondsPerSecond + rest * kMicrosecondsPerSecond / frequency;
}

void InitMicrosecondClock() { Clock() = ReadClockStart(); }

int64_t GetTimeMicroseconds() {
  const ClockState& clock = Clock();
  if (clock.frequency == 0) return HostTickCountMs() * 1000 - clock.start;
  return CounterToMicroseconds(HostCounterNow() - clock.start, clock.frequency);
}

SleepPlan PlanSleep(int64_t us, int64_t marginMilliseconds) {
  if (us <= 0) return {0, 0};
  if (us > kMaxSleepMicroseconds) us = kMaxSleepMicroseconds;
  // A negative margin would make the blocking part outlast the deadline.
  if (marginMilliseconds < 0) marginMilliseconds = 0;
  if (marginMilliseconds > kMaxSleepMicroseconds / 1000) return {us, 0};
  int64_t coarse = (us - marginMilliseconds * 1000) / 1000;
  return {us, coarse > 0 ? coarse : 0};
}

int64_t SleepMicroseconds(int64_t us) {
  SleepPlan plan = PlanSleep(us, SleepMargin);
  if (plan.microseconds == 0) return 0;
  int64_t start = GetTimeMicroseconds();
  int64_t deadline = start + plan.microseconds;
  HostSleepNanoseconds(plan.coarseMilliseconds * 1'000'000);
  // The last stretch spins for precision, keeping the window responsive.
  int64_t now;
  do {
    ProcessMessages();
    now = GetTimeMicroseconds();
  } while (now < deadline && now >= start);
  return now;
}

void SleepMs(int milliseconds) {
  if (milliseconds <= 0) {
    std::this_thread::yield();
    return;
  }
  HostSleepNanoseconds(static_cast<int64_t>(milliseconds) * 1'000'000);
}
