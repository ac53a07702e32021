// The frame-timing records, the overlay's text in the older built-in font,
// its bars and filled rectangles on a 64 x 64 back buffer, and the clicks
// that open the panel and work its switches.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <thread>

#include "runtime/Debug/DebugOverlay.h"
#include "runtime/Font/EmbeddedFonts.h"
#include "runtime/Graphics_API/Window.h"
#include "runtime/IO/Input.h"
#include "runtime/Main/CommandLine.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/GameHeader.h"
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

// A 640 x 480 game without a room: the pointer is in window pixels.
class DebugOverlayInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFlags_ = Settings.debugFlags;
    savedWidth_ = GameHeader.windowWidth;
    savedHeight_ = GameHeader.windowHeight;
    savedRoom_ = CurrentRoom();
    SetCurrentRoom(nullptr);
    GameHeader.windowWidth = 640;
    GameHeader.windowHeight = 480;
    DebugOverlay_ResetTapPatterns();
  }
  void TearDown() override {
    Settings.debugFlags = savedFlags_;
    GameHeader.windowWidth = savedWidth_;
    GameHeader.windowHeight = savedHeight_;
    SetCurrentRoom(savedRoom_);
    Input.mouseReleased[0] = 0;
    DebugOverlay_ResetTapPatterns();
  }
  static void ClickAt(int32_t x, int32_t y) {
    Input.deviceX[0] = x;
    Input.deviceY[0] = y;
    Input.mouseReleased[0] = 1;  // button 1 of device 0 released this step
    DebugOverlay_HandleInput();
    Input.mouseReleased[0] = 0;
  }
  // The middle of a grid cell.
  static void ClickCell(int column, int row) { ClickAt(column * 64 + 32, row * 48 + 24); }
  template <size_t N>
  static void Tap(const TapStep (&pattern)[N], size_t steps) {
    for (size_t i = 0; i < steps; ++i) ClickCell(pattern[i].column, pattern[i].row);
  }
  uint32_t savedFlags_ = 0;
  int32_t savedWidth_ = 0, savedHeight_ = 0;
  CRoom* savedRoom_ = nullptr;
};

TEST_F(DebugOverlayInputTest, TheTapPatternOpensThePanelOnlyWhenFollowedToTheEnd) {
  Settings.debugFlags = 0;
  Tap(kPanelPattern, std::size(kPanelPattern) - 1);
  EXPECT_EQ(Settings.debugFlags, 0u) << "one step short";
  ClickAt(700, 100);  // outside the window's grid: ignored, progress kept
  Input.deviceX[0] = 320, Input.deviceY[0] = 240;
  DebugOverlay_HandleInput();  // the button not released: no click
  EXPECT_EQ(Settings.debugFlags, 0u);
  ClickCell(kPanelPattern[6].column, kPanelPattern[6].row);
  EXPECT_EQ(Settings.debugFlags, kDebugPanelFlag);

  // A stray cell starts the pattern over.
  Settings.debugFlags = 0;
  Tap(kPanelPattern, 3);
  ClickCell(5, 5);
  for (size_t i = 3; i < std::size(kPanelPattern); ++i)
    ClickCell(kPanelPattern[i].column, kPanelPattern[i].row);
  EXPECT_EQ(Settings.debugFlags, 0u);
  Tap(kPanelPattern, std::size(kPanelPattern));
  EXPECT_EQ(Settings.debugFlags, kDebugPanelFlag);

  // Within the step's tolerance of its cell counts.
  Settings.debugFlags = 0;
  for (const TapStep& step : kPanelPattern)
    ClickCell(step.column == 9 ? 8 : step.column + step.tolerance, step.row);
  EXPECT_EQ(Settings.debugFlags, kDebugPanelFlag);
}

TEST_F(DebugOverlayInputTest, ThePointerIsScaledFromTheWindowToTheRoomOrViewZerosPort) {
  CreateMainWindow(64, 64);
  if (MainWindow.handle == nullptr) GTEST_SKIP() << "no video driver can make a window here";
  CRoom room;
  room.width = room.height = 640;                  // 10 room pixels to a window pixel
  room.views[0].wport = room.views[0].hport = 960;  // 15 through view 0
  SetCurrentRoom(&room);
  // "CLOSE" lies at x 560..624, y 81..95 of the panel's layout.
  struct Case {
    bool views;
    int32_t x, y;
    bool closes;
  };
  const Case cases[] = {
      {false, 60, 9, true},    // 600, 90
      {false, 60, 88, false},  // taken as window pixels it would hit
      {true, 40, 6, true},     // 600, 90 through view 0's port
      {false, 40, 6, false},   // 400, 60 by the room's size
  };
  for (const Case& c : cases) {
    room.viewsEnabled = room.views[0].visible = c.views;
    Settings.debugFlags = kDebugPanelFlag;
    ClickAt(c.x, c.y);
    EXPECT_EQ(Settings.debugFlags == 0, c.closes) << c.x << ", " << c.y << (c.views ? " through view 0" : "");
  }
  SetCurrentRoom(nullptr);
  Window_Destroy();
}

TEST_F(DebugOverlayInputTest, ThePanelShowsItsSwitchesWhichToggleAndCloseHidesThem) {
  Settings.debugFlags = kDebugPanelFlag;
  Tap(kSwitchesPattern, std::size(kSwitchesPattern));
  ASSERT_EQ(Settings.debugFlags, kDebugPanelFlag | kDebugSwitchesFlag);

  struct Case {
    const char* what;
    int32_t x, y;
    uint32_t flagsAfter;
  };
  const uint32_t shown = kDebugPanelFlag | kDebugSwitchesFlag;
  const Case cases[] = {
      {"FPS on", 40, 18, shown | kDebugFrameRateFlag},
      {"AUDIO on", 40, 38, shown | kDebugFrameRateFlag | kDebugAudioFlag},
      {"FPS off", 11, 25, shown | kDebugAudioFlag},
      {"beside the switches", 200, 60, shown | kDebugAudioFlag},
      {"AUDIO off", 73, 45, shown},
      {"FPS on again", 73, 11, shown | kDebugFrameRateFlag},
      {"CLOSE keeps the frame rate shown", 600, 88, kDebugFrameRateFlag},
  };
  for (const Case& c : cases) {
    ClickAt(c.x, c.y);
    EXPECT_EQ(Settings.debugFlags, c.flagsAfter) << c.what;
  }
}

}  // namespace
