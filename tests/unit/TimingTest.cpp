// The microsecond clock, the split of a sleep into its blocking and spinning
// parts, and the sleep itself.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>

#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/Timing.h"

namespace {

// Restores the process-wide sleep margin after a test changes it.
class SleepMarginScope {
 public:
  explicit SleepMarginScope(int margin) : saved_(SleepMargin) { SleepMargin = margin; }
  ~SleepMarginScope() { SleepMargin = saved_; }

 private:
  int saved_;
};

TEST(TimingTest, PlanSleepCapsAndSplitsTheWait) {
  struct Case {
    int64_t us;
    int64_t margin;
    SleepPlan expected;
  } cases[] = {
      {0, 10, {0, 0}},
      {-1, 10, {0, 0}},
      {std::numeric_limits<int64_t>::min(), 10, {0, 0}},
      {8'000, 10, {8'000, 0}},         // within the margin: spin only
      {10'999, 10, {10'999, 0}},
      {11'000, 10, {11'000, 1}},
      {12'000, 10, {12'000, 2}},       // 2 ms blocking, the rest spun
      {3'000'000, 10, {3'000'000, 2'990}},
      {10'000'000, 10, {3'000'000, 2'990}},  // cut to three seconds
      {std::numeric_limits<int64_t>::max(), 10, {3'000'000, 2'990}},
      {5'000, 0, {5'000, 5}},
      {5'000, -3, {5'000, 5}},         // a negative margin never oversleeps
      {5'000, 3'000'000'000LL, {5'000, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "us=" << c.us << " margin=" << c.margin);
    SleepPlan plan = PlanSleep(c.us, c.margin);
    EXPECT_EQ(plan.microseconds, c.expected.microseconds);
    EXPECT_EQ(plan.coarseMilliseconds, c.expected.coarseMilliseconds);
  }
}

TEST(TimingTest, CounterToMicrosecondsIsExactAndDoesNotOverflow) {
  constexpr int64_t kNanoHz = 1'000'000'000;
  constexpr int64_t kTenMHz = 10'000'000;
  struct Case {
    int64_t counts;
    int64_t frequency;
    int64_t expected;
  } cases[] = {
      {0, kNanoHz, 0},
      {999, kNanoHz, 0},
      {1'500, kNanoHz, 1},
      {kNanoHz, kNanoHz, 1'000'000},
      {10, 3, 3'333'333},
      // Thirty days of a 10 MHz counter: counts * 10^6 alone overflows.
      {kTenMHz * 86'400 * 30, kTenMHz, 2'592'000'000'000},
      {std::numeric_limits<int64_t>::max(), kNanoHz, 9'223'372'036'854'775},
      {12'345, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counts << " at " << c.frequency);
    EXPECT_EQ(CounterToMicroseconds(c.counts, c.frequency), c.expected);
  }
}

TEST(TimingTest, ClockRestartsAtInitAndNeverGoesBack) {
  InitMicrosecondClock();
  int64_t previous = GetTimeMicroseconds();
  EXPECT_GE(previous, 0);
  EXPECT_LT(previous, 5'000'000);
  for (int i = 0; i < 10'000; ++i) {
    int64_t now = GetTimeMicroseconds();
    ASSERT_GE(now, previous);
    previous = now;
  }
}

TEST(TimingTest, SleepMicrosecondsOfNothingReturnsZero) {
  for (int64_t us : {int64_t{0}, int64_t{-1}, int64_t{-5'000'000},
                     std::numeric_limits<int64_t>::min()}) {
    EXPECT_EQ(SleepMicroseconds(us), 0) << us;
  }
}

TEST(TimingTest, SleepMicrosecondsReachesTheDeadlineAndAnswersTheTime) {
  struct Case {
    int margin;
    int64_t us;
  } cases[] = {
      {10, 15'000},     // blocking part and spin
      {10, 4'000},      // spin only
      {1'000, 20'000},  // margin larger than the wait: spin only
      {0, 5'000},       // blocking part only, the spin checks the deadline
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "margin=" << c.margin << " us=" << c.us);
    SleepMarginScope margin(c.margin);
    int64_t before = GetTimeMicroseconds();
    int64_t returned = SleepMicroseconds(c.us);
    int64_t after = GetTimeMicroseconds();
    EXPECT_GE(returned, before + c.us);
    EXPECT_LE(returned, after);
  }
}

TEST(TimingTest, SleepMicrosecondsBlocksInsteadOfSpinningBeforeTheMargin) {
  SleepMarginScope margin(10);
  std::clock_t cpuBefore = std::clock();
  SleepMicroseconds(80'000);  // 70 ms blocking, 10 ms spinning
  double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuMs, 50.0);
}

TEST(TimingTest, SleepMsWaitsAtLeastTheTime) {
  auto before = std::chrono::steady_clock::now();
  SleepMs(5);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(5));
  SleepMs(0);
  SleepMs(-3);
}

}  // namespace
