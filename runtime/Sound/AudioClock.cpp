#include "runtime/Sound/AudioClock.h"

#include <atomic>

#include "runtime/Platform/Timing.h"

namespace {
std::atomic<bool> virtualClock{false};
std::atomic<int64_t> virtualNow{1};
}  // namespace

int64_t AudioClock_Now() {
  return virtualClock.load(std::memory_order_acquire) ? virtualNow.load(std::memory_order_acquire)
                                                      : GetTimeMicroseconds();
}

void AudioClock_UseVirtual(bool on, int64_t now) {
  virtualNow.store(now, std::memory_order_release);
  virtualClock.store(on, std::memory_order_release);
}

void AudioClock_Advance(int64_t microseconds) { virtualNow.fetch_add(microseconds, std::memory_order_acq_rel); }

bool AudioClock_IsVirtual() { return virtualClock.load(std::memory_order_acquire); }
