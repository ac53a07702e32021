#include "runtime/Graphics_API/FramePacing.h"

#include <algorithm>

#include "host/win32/HostSleep.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Support/Console.h"

namespace {

constexpr double kMicrosecondsPerSecond = 1'000'000.0;
constexpr double kEarlyWake = 0.9;       // of a refresh interval, left for the blank wait
constexpr double kLateWaitFactor = 1.1;  // of a refresh interval
constexpr int64_t kLongestSleep = 1'000'000;
constexpr float kRateTolerance = 1.01f;

// No output on this platform exposes its vertical blank, so counting
// blanks falls back to sleep-based timing at the first attempt.
class SystemPacingHost final : public PacingHost {
 public:
  int64_t NowMicroseconds() override { return GetTimeMicroseconds(); }
  void WaitMicroseconds(int64_t us) override { ::WaitMicroseconds(us); }
  bool WaitForVerticalBlank() override { return false; }
};

SystemPacingHost systemHost;
PacingHost* host = &systemHost;

void GiveUpVsyncTiming(const char* message) {
  DebugConsole->Output("%s", message);
  FramePacing.vsyncTimingGivenUp = true;
  FramePacing_EmptyRing();
}

// Records one blank wait in the ring of the last 60; ten long ones among
// them give up vsync counting.
void RecordVBlankWait(int64_t duration, double refreshInterval) {
  const double lateLimit = kLateWaitFactor * refreshInterval;
  const int32_t next = (Pacing.writeIndex + 1) % VBLANK_RING_SIZE;
  if (next == Pacing.readIndex) {
    if (double(Pacing.vblankWaits[Pacing.readIndex]) > lateLimit) --Pacing.lateWaits;
    Pacing.readIndex = (Pacing.readIndex + 1) % VBLANK_RING_SIZE;
  }
  Pacing.vblankWaits[Pacing.writeIndex] = duration;
  if (double(duration) > lateLimit) ++Pacing.lateWaits;
  Pacing.writeIndex = next;
  if (Pacing.lateWaits >= LATE_WAITS_TO_GIVE_UP) {
    GiveUpVsyncTiming("Vsync wait times out of bounds - reverting to sleep based timing\n");
  }
}

// Sleeps until 0.9 of a refresh interval before the frame's slot ends, then
// waits for the blank; false when the output cannot be waited on.
void SleepThenWaitForBlank(int64_t elapsed, int64_t frameBudget, double refreshInterval) {
  const double wait = double(frameBudget) - kEarlyWake * refreshInterval - double(elapsed) + double(Pacing.timingCarry);
  host->WaitMicroseconds(std::clamp(int64_t(wait), int64_t(0), kLongestSleep));
  const int64_t start = host->NowMicroseconds();
  if (!host->WaitForVerticalBlank()) {
    GiveUpVsyncTiming("Vsync timing not supported in this output configuration - reverting to sleep-based timing\n");
    return;
  }
  RecordVBlankWait(host->NowMicroseconds() - start, refreshInterval);
}

}  // namespace

FramePacingState Pacing;

void FramePacing_Reset() { Pacing = FramePacingState{}; }

PacingHost& FramePacing_Host() { return *host; }

void FramePacing_SetHost(PacingHost* replacement) { host = replacement != nullptr ? replacement : &systemHost; }

void FramePacing_EmptyRing() {
  Pacing.writeIndex = 0;
  Pacing.readIndex = 0;
  Pacing.lateWaits = 0;
}

bool Display_WaitForVSync() {
  const int64_t previousEnd = Pacing.lastFrameEnd;
  const int64_t now = host->NowMicroseconds();
  if (Pacing.lastFrameEnd == -1) Pacing.lastFrameEnd = now;

  const double refreshInterval = kMicrosecondsPerSecond / double(FramePacing.refreshRate);
  const int32_t gameSpeed = FrameTiming.targetFps > 0 ? FrameTiming.targetFps : 60;
  const int64_t frameBudget = int64_t(kMicrosecondsPerSecond / double(gameSpeed));

  bool noBlankWait = false;
  const int64_t elapsed = now - Pacing.lastFrameEnd;
  if (Pacing.displayResetCountdown == 1) {
    noBlankWait = false;
  } else if (FrameTiming.swapInterval < 1) {
    noBlankWait = true;
  } else if (elapsed - Pacing.timingCarry >= frameBudget) {
    noBlankWait = true;  // already late: neither sleep nor wait
  } else {
    SleepThenWaitForBlank(elapsed, frameBudget, refreshInterval);
  }

  const int64_t end = host->NowMicroseconds();
  Pacing.lastFrameEnd = end;
  if (previousEnd != -1) {
    const int64_t limit = int64_t(refreshInterval);
    Pacing.timingCarry = std::clamp(Pacing.timingCarry + frameBudget - (end - previousEnd), -limit, limit);
  }
  return noBlankWait;
}

int32_t Display_ChoosePresentInterval() {
  Pacing.presentWaitTime = 0;
  if (FramePacing.sleepTiming || FramePacing.vsyncTimingGivenUp) return FramePacing.vsync ? 1 : 0;
  const int64_t start = host->NowMicroseconds();
  const bool noBlankWait = Display_WaitForVSync();
  Pacing.presentWaitTime = host->NowMicroseconds() - start;
  if (!noBlankWait) return 1;
  return FrameTiming.swapInterval != 0 ? 1 : 0;
}

void FramePacing_UpdateRefreshRate(float dwmRate, int32_t modeFrequency) {
  if (dwmRate > 0.0f) {
    Pacing.dwmRefreshRate = dwmRate;
    FramePacing.refreshRate = dwmRate;
  }
  if (modeFrequency > 0) {
    const float f = float(modeFrequency);
    const float rate = FramePacing.refreshRate;
    if (std::max(f, rate) / std::min(f, rate) > kRateTolerance) FramePacing.refreshRate = f;
  }
  // Without a compositor reading the mode's rate stands alone.
  if (dwmRate > 0.0f && Pacing.dwmRefreshRate <= FramePacing.refreshRate) {
    FramePacing.refreshRate = Pacing.dwmRefreshRate;
  }
}

void FramePacing_MonitorSeen(int32_t monitor) {
  if (monitor == Pacing.currentMonitor) return;
  Pacing.currentMonitor = monitor;
  FramePacing.vsyncTimingGivenUp = false;
  FramePacing_EmptyRing();
}
