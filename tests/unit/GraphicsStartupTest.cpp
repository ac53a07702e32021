// The graphics front end without a device: the drawing area size, the
// visible rectangle of a view and the culling bounds.
#include <gtest/gtest.h>

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/FramePacing.h"
#include "runtime/Graphics_API/GraphicsStartup.h"

namespace {

TEST(GraphicsStartupTest, VisibleRectangleCoversTheView) {
  struct Case {
    float x, y, w, h, angle;
    int32_t left, top, right, bottom;
  } cases[] = {
      {0, 0, 640, 480, 0, 0, 0, 640, 480},          // the 0.999 margins truncate away
      {10.5f, 20.5f, 100, 50, 0, 9, 19, 111, 71},
      {0, 0, 100, 100, 45, -20, -20, 120, 120},     // about 141 wide, centred on the view
      {0, 0, 200, 100, 90, 49, -50, 150, 150},      // a quarter turn swaps the sides
  };
  for (const Case& c : cases) {
    Graphics_SetVisibleRect(c.x, c.y, c.w, c.h, c.angle);
    const GraphicsFrontEndState& f = GraphicsFrontEnd;
    EXPECT_EQ(f.visibleLeft, c.left) << c.angle;
    EXPECT_EQ(f.visibleTop, c.top) << c.angle;
    EXPECT_EQ(f.visibleRight, c.right) << c.angle;
    EXPECT_EQ(f.visibleBottom, c.bottom) << c.angle;
  }
}

TEST(GraphicsStartupTest, SizeClampsToTheApplicationAndKeepsAnEqualView) {
  Display.applicationWidth = 800;
  Display.applicationHeight = 600;
  Graphics_SetSize(1024, 500);
  int32_t w = 0, h = 0;
  Graphics_GetSize(&w, &h);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 500);
  EXPECT_FLOAT_EQ(GraphicsFrontEnd.view[2], 800.0f);

  Graphics_SetView(5, 5, 10, 10, 0);
  Graphics_SetSize(800, 500);
  EXPECT_FLOAT_EQ(GraphicsFrontEnd.view[2], 10.0f) << "the same size leaves the view alone";
  Display.applicationWidth = Display.applicationHeight = 0;
}

// Without a device the world matrix stays the identity, so the culling
// bounds are the visible rectangle, recomputed only once marked stale.
TEST(GraphicsStartupTest, CullBoundsAreRecomputedOnlyWhenStale) {
  Graphics_SetVisibleRect(10, 20, 100, 50, 0);
  Graphics_UpdateCullBounds();
  EXPECT_EQ(GraphicsFrontEnd.cullMinX, 9);
  EXPECT_EQ(GraphicsFrontEnd.cullMinY, 19);
  EXPECT_EQ(GraphicsFrontEnd.cullMaxX, 110);
  EXPECT_EQ(GraphicsFrontEnd.cullMaxY, 70);
  EXPECT_FALSE(GraphicsFrontEnd.cullDirty);

  GraphicsFrontEnd.visibleLeft = -500;  // changed behind the front end's back
  Graphics_UpdateCullBounds();
  EXPECT_EQ(GraphicsFrontEnd.cullMinX, 9) << "not stale: kept";
  Graphics_MarkCullBoundsDirty();
  Graphics_UpdateCullBounds();
  EXPECT_EQ(GraphicsFrontEnd.cullMinX, -500);
}

// Each frame counts the pending reset down; the reset itself comes at 1.
TEST(GraphicsStartupTest, TheResetCountdownEndsAfterItsFrames) {
  Pacing.displayResetCountdown = 10;
  int frames = 0;
  while (Pacing.displayResetCountdown != 0 && frames < 20) {
    Graphics_StepDisplayReset();
    ++frames;
  }
  EXPECT_EQ(frames, 10) << "nine frames of resizing, then the reset";
  Graphics_StepDisplayReset();
  EXPECT_EQ(Pacing.displayResetCountdown, 0);
}

}  // namespace
