// Frame pacing of the present: the display reset countdown, the refresh
// rate, and the pacing step that either sleeps until shortly before the
// next vertical blank and waits for it on the output, or leaves the present
// to its own sync interval. Unreliable blank waits switch the game to
// sleep-based timing.
#pragma once

#include <cstdint>

constexpr int32_t VBLANK_RING_SIZE = 60;
constexpr int32_t LATE_WAITS_TO_GIVE_UP = 10;

struct FramePacingState {
  bool frameBegun = false;
  bool showWindowPending = true;     // cleared by the first present
  float dwmRefreshRate = 60.0f;
  int32_t displayResetCountdown = 0;  // frames until a pending display reset; at 1 nothing is presented
  int64_t lastFrameEnd = -1;         // microseconds; -1 before the first pacing step
  int64_t timingCarry = 0;           // budget minus real durations, within one refresh interval
  int64_t vblankWaits[VBLANK_RING_SIZE] = {};
  int32_t writeIndex = 0, readIndex = 0;
  int32_t lateWaits = 0;
  int64_t presentWaitTime = 0;
  int64_t presentTime = 0;
  int32_t currentMonitor = -1;
};
extern FramePacingState Pacing;

// Back to the state of process start (tests and relaunch).
void FramePacing_Reset();

// What the pacing step needs of the system, replaceable by tests: the
// clock, the sleep and the output's vertical-blank wait.
class PacingHost {
 public:
  virtual ~PacingHost() = default;
  virtual int64_t NowMicroseconds() = 0;
  virtual void WaitMicroseconds(int64_t us) = 0;
  // False when the swap chain has no containing output (no blank to wait
  // for); otherwise waits for the vertical blank and answers true.
  virtual bool WaitForVerticalBlank() = 0;
};
PacingHost& FramePacing_Host();
// Null restores the system host.
void FramePacing_SetHost(PacingHost* host);

// The pacing step. True when no blank wait took place, so the present
// chooses its own sync interval.
bool Display_WaitForVSync();
// The sync interval of the present, running the pacing step when vsync
// counting is in force; present wait time records the step's duration.
int32_t Display_ChoosePresentInterval();
// Forgets the recorded blank waits (monitor change, giving up).
void FramePacing_EmptyRing();
// Refresh rates seen at a present: the rate of the display mode (0 when
// unknown) replaces the current one when they differ by more than 1%, and
// the compositor's rate (0 when unknown) wins whenever it is not above it.
void FramePacing_UpdateRefreshRate(float dwmRate, int32_t modeFrequency);
// A different monitor: vsync counting is tried again with an empty ring.
void FramePacing_MonitorSeen(int32_t monitor);

// ---------------------------------------------------------------------------
// The frame (FramePacingPresent.cpp)

// False without a device; else begins the frame (at most once) and answers
// true.
bool Graphics_StartFrame();
// False without a device; else ends the frame, then presents it (present)
// or only paces.
bool Graphics_EndFrame(bool present);
// The device-level halves: the back-buffer texture as colour target 0 and
// the white texture on every stage; the batch flushed at the end.
bool Display_BeginFrame();
void Display_EndFrame();
// Shows the window at the first present, draws the back-buffer texture onto
// the swap chain's buffer, presents, and refreshes the refresh rate.
bool Display_PresentFrame();
// The present with its pacing choice and error recovery; nothing while a
// display reset is due at the next frame.
void Display_Present();

// The names the frame loop and the splash call these by.
inline void GR_BeginFrame() { Graphics_StartFrame(); }
inline void GR_EndFrame(bool present) { Graphics_EndFrame(present); }
inline void Graphics_BeginFrame() { Graphics_StartFrame(); }
inline void Graphics_EndFramePresent() { Graphics_EndFrame(true); }
// Clears the frame's targets to an ARGB colour, depth 1 and stencil 0.
void Graphics_Clear(uint32_t argb);
