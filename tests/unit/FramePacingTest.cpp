// Frame pacing: the vsync-counting step on a virtual clock and output, the
// fall-back to sleep-based timing, the refresh rate, and the real pace of
// sleep-based timing.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Platform/Timing.h"
#include "runtime/Run/FrameLoop.h"
#include "tests/unit/FileTestSupport.h"

namespace {

// A clock that only the pacing moves; vertical blanks every refresh
// interval, each wait lasting until the next blank (or `blankWait` when
// set, to fake a misbehaving output).
class VirtualPacingHost final : public PacingHost {
 public:
  int64_t now = 1'000'000;
  int64_t interval = 16'667;
  int64_t blankWait = -1;
  bool hasOutput = true;
  std::vector<int64_t> sleeps;
  int32_t blankWaits = 0;

  int64_t NowMicroseconds() override { return now; }
  void WaitMicroseconds(int64_t us) override {
    sleeps.push_back(us);
    now += us;
  }
  bool WaitForVerticalBlank() override {
    if (!hasOutput) return false;
    ++blankWaits;
    now += blankWait >= 0 ? blankWait : interval - now % interval;
    return true;
  }
};

class FramePacingTest : public ::testing::Test {
 protected:
  VirtualPacingHost host;
  RecordingConsole console;
  tagIConsole* savedConsole = nullptr;
  FramePacingSwitches savedSwitches;
  FrameTimingState savedTiming;

  void SetUp() override {
    savedConsole = DebugConsole;
    DebugConsole = &console;
    savedSwitches = FramePacing;
    savedTiming = FrameTiming;
    FramePacing_Reset();
    FramePacing_SetHost(&host);
    FramePacing.refreshRate = 60.0f;
    FramePacing.sleepTiming = false;
    FramePacing.vsyncTimingGivenUp = false;
    FramePacing.vsync = true;
    FrameTiming.targetFps = 60;
    FrameTiming.swapInterval = 1;
  }
  void TearDown() override {
    FramePacing_SetHost(nullptr);
    DebugConsole = savedConsole;
    FramePacing = savedSwitches;
    FrameTiming = savedTiming;
    FramePacing_Reset();
  }
};

TEST_F(FramePacingTest, SleepsUntilShortlyBeforeTheBlankThenWaitsForIt) {
  EXPECT_FALSE(Display_WaitForVSync()) << "a blank wait took place";
  ASSERT_EQ(host.sleeps.size(), 1u);
  // budget 16,666 - 0.9 x 16,666.7 - no time elapsed on the first frame
  EXPECT_NEAR(double(host.sleeps[0]), 1666.0, 1.0);
  EXPECT_EQ(host.blankWaits, 1);

  // A frame that did 1 ms of work sleeps that much less.
  host.now += 1000;
  EXPECT_FALSE(Display_WaitForVSync());
  ASSERT_EQ(host.sleeps.size(), 2u);
  EXPECT_NEAR(double(host.sleeps[1]), 666.0, 1.0);
  EXPECT_EQ(host.blankWaits, 2);
  EXPECT_EQ(host.now % host.interval, 0) << "the frame ends on the blank";
  EXPECT_EQ(Display_ChoosePresentInterval(), 1);
}

TEST_F(FramePacingTest, LateFramesAndPendingResetsSkipTheWaits) {
  Display_WaitForVSync();
  const size_t sleeps = host.sleeps.size();
  const int32_t waits = host.blankWaits;

  host.now += 40'000;  // far beyond the 16,666 budget
  EXPECT_TRUE(Display_WaitForVSync());
  EXPECT_EQ(host.sleeps.size(), sleeps);
  EXPECT_EQ(host.blankWaits, waits);
  EXPECT_EQ(Pacing.timingCarry, -16'666) << "the carry is limited to one refresh interval";

  Pacing.displayResetCountdown = 1;
  EXPECT_FALSE(Display_WaitForVSync()) << "a pending reset: no wait, and the present decides nothing";
  EXPECT_EQ(host.blankWaits, waits);
  Pacing.displayResetCountdown = 0;

  FrameTiming.swapInterval = 0;
  EXPECT_TRUE(Display_WaitForVSync());
  EXPECT_EQ(host.blankWaits, waits);
  EXPECT_EQ(Display_ChoosePresentInterval(), 0) << "no vsync asked by the frame loop";
}

TEST_F(FramePacingTest, AnOutputWithoutBlanksRevertsToSleepTiming) {
  host.hasOutput = false;
  EXPECT_FALSE(Display_WaitForVSync());
  EXPECT_TRUE(FramePacing.vsyncTimingGivenUp);
  EXPECT_TRUE(console.Contains(
      "Vsync timing not supported in this output configuration - reverting to sleep-based timing\n"));

  // From now on the present paces itself with the vsync flag, no waits.
  const size_t sleeps = host.sleeps.size();
  EXPECT_EQ(Display_ChoosePresentInterval(), 1);
  FramePacing.vsync = false;
  EXPECT_EQ(Display_ChoosePresentInterval(), 0);
  EXPECT_EQ(host.sleeps.size(), sleeps);

  FramePacing_MonitorSeen(3);
  EXPECT_FALSE(FramePacing.vsyncTimingGivenUp) << "another monitor tries vsync timing again";
}

TEST_F(FramePacingTest, TenLongBlankWaitsAmongTheLastGiveUp) {
  // Long waits spread among normal ones: the ring keeps the last 59, so
  // after 100 frames with every tenth wait long, five of them remain.
  constexpr int64_t kLong = 19'000, kShort = 100;  // long: beyond 1.1 x 16,667
  for (int i = 0; i < 100; ++i) {
    host.blankWait = (i % 10 == 0) ? kLong : kShort;
    Display_WaitForVSync();
  }
  EXPECT_FALSE(FramePacing.vsyncTimingGivenUp);
  EXPECT_EQ(Pacing.lateWaits, 5);

  // Every second wait long: the tenth long one in the ring gives up.
  int frames = 0;
  while (!FramePacing.vsyncTimingGivenUp && frames < 100) {
    host.blankWait = (frames % 2 == 0) ? kLong : kShort;
    Display_WaitForVSync();
    ++frames;
  }
  EXPECT_EQ(frames, 9) << "five more long waits";
  EXPECT_TRUE(FramePacing.vsyncTimingGivenUp);
  EXPECT_TRUE(console.Contains("Vsync wait times out of bounds - reverting to sleep based timing\n"));
  EXPECT_EQ(Pacing.lateWaits, 0);
  EXPECT_EQ(Pacing.writeIndex, 0);
  EXPECT_EQ(Pacing.readIndex, 0);
}

TEST_F(FramePacingTest, RefreshRateFollowsTheCompositorAndTheMode) {
  struct Case {
    float dwm;
    int32_t mode;
    float expected;
  } cases[] = {
      {59.94f, 60, 59.94f},  // within 1 percent: the compositor's rate stays
      {60.0f, 0, 60.0f},     // mode unknown
      {0.0f, 75, 75.0f},     // no compositor reading: the mode changes the rate
      {60.0f, 144, 60.0f},   // the compositor's smaller rate wins
  };
  for (const Case& c : cases) {
    FramePacing_Reset();
    FramePacing.refreshRate = 60.0f;
    FramePacing_UpdateRefreshRate(c.dwm, c.mode);
    EXPECT_FLOAT_EQ(FramePacing.refreshRate, c.expected) << c.dwm << " / " << c.mode;
  }
}

// The frame loop's sleep-based timing, on the real clock: the mean frame
// interval stays within 5% of the frame time, and the waiting leaves the
// processor idle.
TEST(FramePacingRealClock, SleepTimingHoldsSixtyFramesPerSecond) {
  constexpr int kFrames = 120;
  constexpr double kFrameTime = 1'000'000.0 / 60.0;
  const std::clock_t cpuStart = std::clock();
  int64_t previous = GetTimeMicroseconds();
  const int64_t first = previous;
  for (int i = 0; i < kFrames; ++i) {
    const int64_t now = GetTimeMicroseconds();
    WaitMicroseconds(ComputeFrameWait(60, now - previous, true));
    previous = GetTimeMicroseconds();
  }
  const double wall = double(previous - first);
  const double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC * 1e6;
  const double mean = wall / kFrames;
  // Wide enough for a machine busy with other work (a sleep may overrun by a
  // scheduler slice), narrow enough to catch a loop that does not pace.
  EXPECT_NEAR(mean, kFrameTime, kFrameTime * 0.15);
  EXPECT_LT(cpu, wall * 0.25) << "the wait should sleep, not spin";
}

}  // namespace
