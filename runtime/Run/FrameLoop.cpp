// One frame of the main loop: the wait for the frame's time slot, the
// frames-per-second count, the step between the start and end of a
// graphics frame, and the room change the step asked for.
#include "runtime/Run/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "host/win32/HostSleep.h"
#include "runtime/Code/Arguments.h"
#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Main/Relaunch.h"
#include "runtime/Sound/Sound_Main.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoopSeam.h"
#include "runtime/IO/Input.h"
#include "runtime/IO/VirtualKey.h"
#include "runtime/Run/GameSave.h"
#include "runtime/Run/GameSpeed.h"
#include "runtime/Run/MainLoopSeam.h"

namespace {

constexpr int32_t kDefaultTargetFps = 60;
constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
constexpr int64_t kLongestWait = 1'000'000;
// The swap chain paces the game only for whole multiples below this.
constexpr int32_t kLongestSwapInterval = 5;
constexpr double kVsyncTolerance = 0.1;
// The last stretch of a wait sleeps in slices this long: short enough to
// end within a fraction of a millisecond of the deadline, long enough to
// leave the processor idle (the host's sleep is precise; there is no need
// to spin on the clock).
constexpr int64_t kWaitSliceMicroseconds = 200;

// The frame's target rate; `timed` tells whether it waits for its slot.
int32_t TargetRate(bool& timed) {
  timed = true;
  if (NewDataFormat) {
    FrameRate_Tick();
    if (GameSpeed.framesPerSecond > 0.0) return int32_t(FrameRate_Get());
    timed = false;
    return kDefaultTargetFps;
  }
  CRoom* room = CurrentRoom();
  if (room == nullptr) return kDefaultTargetFps;
  if (room->speed < 1) room->speed = 1;
  return room->speed;
}

// The rate the caller is told about: the game speed, or the room speed.
int32_t NextFrameRate() {
  if (NewDataFormat) return int32_t(FrameRate_Get());
  const CRoom* room = CurrentRoom();
  return room != nullptr ? std::max(room->speed, 1) : kDefaultTargetFps;
}

// Frames of each whole second of the clock.
void CountFrame(int64_t now) {
  if (now < FrameTiming.secondStart) FrameTiming.secondStart = now;
  if (now / kMicrosecondsPerSecond > FrameTiming.secondStart / kMicrosecondsPerSecond) {
    FrameTiming.framesLastSecond = FrameTiming.framesThisSecond;
    FrameTiming.secondStart = now;
    FrameTiming.framesThisSecond = 0;
  }
  ++FrameTiming.framesThisSecond;
  FrameStatistics.fps = FrameTiming.framesLastSecond;
}

void WaitForSlot() {
  if (!FramePacing.frameWaiting) return;
  int64_t wait = FrameTiming.wait;
  if (!FramePacing.sleepTiming && !FramePacing.vsyncTimingGivenUp) {
    int32_t swapInterval = FramePacing.vsync ? 1 : 0;
    if (FrameTiming.timed && ChooseVsyncPacing(FramePacing.refreshRate, FrameTiming.targetFps, FramePacing.vsync,
                                               &swapInterval)) {
      wait = 0;
    }
    FrameTiming.swapInterval = swapInterval;
  }
  // The wait opens the frame's timing, so that the overlay's "Total" (and
  // with it fps_real) spans the whole frame, the wait included.
  DebugTiming_Begin(0xFF804040u, "TimingWait");
  WaitMicroseconds(wait);
  DebugTiming_End();
}

// Acts on the room change the step asked for; false when the run stops.
bool ActOnRoomChange() {
  if (GameLaunchPending()) NewRoomCode = ROOM_STOP_RUN;
  switch (NewRoomCode) {
    case ROOM_NONE:
      return true;
    case ROOM_END_GAME:
    case ROOM_STOP_RUN:
      RunnerRunning = false;
      return false;
    case ROOM_RESTART:
      RestartGame();
      return true;
    case ROOM_LOAD:
      NewRoomCode = ROOM_NONE;
      LoadPendingGame();
      return true;
    default:
      SwitchRoom(NewRoomCode);
      return true;
  }
}

}  // namespace

FrameTimingState FrameTiming;
// Under the offscreen and headless drivers the present does not block on a
// real vertical blank, so frames start paced by the sleep; the display turns
// this off once it has a swap chain that waits for the display.
FramePacingSwitches FramePacing = {true, true, true, false, 60.0f};
bool RunnerRunning = false;

// A posted quit (a fatal error, the window closing) stops the run as well.
int32_t RunnerRunningState() {
  if (QuitRequested()) RunnerRunning = false;
  return RunnerRunning ? 1 : 0;
}

int64_t ComputeFrameWait(int32_t targetFps, int64_t elapsed, bool timed) {
  if (!timed || targetFps <= 0) return 0;
  const float wait = float(kMicrosecondsPerSecond) / float(targetFps) - float(elapsed);
  return int64_t(std::clamp(wait, 0.0f, float(kLongestWait)));
}

bool ChooseVsyncPacing(float refreshRate, int32_t targetFps, bool vsync, int32_t* swapInterval) {
  if (targetFps <= 0) return false;
  const double ratio = double(refreshRate) / double(targetFps);
  double whole = std::floor(ratio);
  double fraction = ratio - whole;
  if (fraction > 1.0 - fraction) {
    fraction = 1.0 - fraction;
    whole = std::ceil(ratio);
  }
  if (fraction >= kVsyncTolerance || whole >= kLongestSwapInterval) return false;
  const int32_t base = vsync ? 1 : 0;
  *swapInterval = std::max(base, int32_t(whole));
  return true;
}

void WaitMicroseconds(int64_t us) {
  const SleepPlan plan = PlanSleep(us, SleepMargin);
  if (plan.microseconds <= 0) return;
  const int64_t start = GetTimeMicroseconds();
  const int64_t deadline = start + plan.microseconds;
  HostSleepNanoseconds(plan.coarseMilliseconds * 1'000'000);
  for (;;) {
    ProcessMessages();
    const int64_t now = GetTimeMicroseconds();
    if (now >= deadline || now < start) return;
    HostSleepNanoseconds(std::min(deadline - now, kWaitSliceMicroseconds) * 1000);
  }
}

int32_t RunFrame() {
  ResetScratchText();
  int64_t now = GetTimeMicroseconds();
  if (now < FrameTiming.previousFrameStart) FrameTiming.previousFrameStart = now;

  bool timed = true;
  FrameTiming.targetFps = TargetRate(timed);
  FrameTiming.timed = timed;
  FrameTiming.wallClockTime = int64_t(std::time(nullptr));
  FrameTiming.elapsed = now - FrameTiming.previousFrameStart;
  FrameTiming.wait = ComputeFrameWait(FrameTiming.targetFps, FrameTiming.elapsed, timed);
  WaitForSlot();
  if (!RunnerRunning) return kDefaultTargetFps;

  now = GetTimeMicroseconds();
  // Recorded and played-back runs step by the nominal frame time, so that
  // code reading delta_time does the same both times.
  FrameStatistics.deltaTime = IO_InputIsScripted() ? kMicrosecondsPerSecond / std::max(FrameTiming.targetFps, 1)
                                                   : now - FrameTiming.previousFrameStart;
  FrameTiming.previousFrameStart = now;
  CountFrame(now);
  if (!Settings.noAudio) SoundPlayer_Tick();

  if (!Debug_GamePaused()) {
    Graphics_StepDisplayReset();
    GR_BeginFrame();
    IO_CopyPointerTable();
    DoStep();
    VirtualKey_DrawAll();
    GR_EndFrame(Step.drawingEnabled && NewRoomCode < 0);
    FrameStatistics.fpsReal = double(DebugOverlay_MeasuredFrameRate());
    if (!ActOnRoomChange()) return kDefaultTargetFps;
  }
  Debug_NetworkUpdate();
  return NextFrameRate();
}
