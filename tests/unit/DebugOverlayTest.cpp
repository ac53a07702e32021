// The frame-timing records, the overlay's text in the older built-in font,
// its bars and filled rectangles on a 64 x 64 back buffer.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Font/EmbeddedFonts.h"
#include "runtime/Main/CommandLine.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

class DebugOverlayTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    saved_ = Settings.debugFlags;
  }
  void TearDown() override {
    Settings.debugFlags = saved_;
    RuntimeDeviceTest::TearDown();
  }
  uint32_t saved_ = 0;
};

TEST_F(DebugOverlayTest, RecordsAtMostTheirLimitAndTheOverflowClosesTheInnermostRecorded) {
  Settings.debugFlags = 0;
  DebugTiming_FrameStart();
  for (int i = 1; i < kDebugTimingRecords; ++i) DebugTiming_Begin(0xFF00FF00u, "Inner");
  ASSERT_EQ(DebugTiming_Records().size(), size_t(kDebugTimingRecords));
  DebugTiming_Begin(0xFF00FF00u, "Too many");
  EXPECT_EQ(DebugTiming_Records().size(), size_t(kDebugTimingRecords));
  DebugTiming_End();
  EXPECT_NE(DebugTiming_Records().back().end, 0) << "the innermost recorded one";
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  DebugOverlay_Draw();
  EXPECT_GT(DebugOverlay_MeasuredFrameRate(), 0.0f);
  EXPECT_LT(DebugOverlay_MeasuredFrameRate(), 200.0f) << "a frame of at least 5 ms";
  EXPECT_EQ(DebugTiming_Records().front().label, std::string("Total"));
}

TEST_F(DebugOverlayTest, TextAdvancesByItsGlyphsAndTabsAlignToSixtyFour) {
  const int16_t* a = kOlderFontRects['A' - kOlderFontFirst];
  EXPECT_FLOAT_EQ(DebugFont_TextWidth("AA", 2), float(2 * a[2]));
  EXPECT_FLOAT_EQ(DebugFont_DrawText(0, 0, 1, 1, 0xFFFFFFFFu, "A\tA", 3), 64.0f + float(a[2]));
  EXPECT_FLOAT_EQ(DebugFont_DrawText(3.7f, 0, 2, 1, 0xFFFFFFFFu, "AAA", 1), float(2 * a[2])) << "the maximum counts";
  Batch_Flush();
}

TEST_F(DebugOverlayTest, TheFrameRateLineAndBarsAreDrawnOverTheFrame) {
  Settings.debugFlags = kDebugFrameRateFlag;
  DebugTiming_FrameStart();
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  DebugOverlay_Draw();
  Batch_Flush();
  const std::vector<uint32_t> pixels = ReadTarget();
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 64; ++x) lit += (pixels[size_t(y * 64 + x)] & 0xFFFFFFu) != 0 ? 1 : 0;
  EXPECT_GT(lit, 20) << "text and bars in the top rows";
  int below = 0;
  for (int y = 30; y < 64; ++y)
    for (int x = 0; x < 64; ++x) below += (pixels[size_t(y * 64 + x)] & 0xFFFFFFu) != 0 ? 1 : 0;
  EXPECT_EQ(below, 0);

  Settings.debugFlags = 0;
  Clear(0xFF000000u);
  DebugOverlay_FillRectangles({{4, 40, 12, 48}}, 0xFFFF0000u);  // ARGB red
  const std::vector<uint32_t> after = ReadTarget();
  EXPECT_EQ(after[size_t(44 * 64 + 8)], 0xFF0000FFu);
  EXPECT_EQ(after[size_t(44 * 64 + 20)], 0xFF000000u);
}

}  // namespace
