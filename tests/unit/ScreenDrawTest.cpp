// The frame's drawing on a 64 x 64 back buffer: the order of the draw
// passes, the application surface's life and letterbox, the unbalanced
// surface stack, frame captures, and what game end puts back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics/ScreenDraw.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GPUStateLinks.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "runtime/Object/GameObject.h"
#include "runtime/Room/Room.h"
#include "runtime/Run/FrameLoop.h"
#include "runtime/Variable/GlobalVariables.h"
#include "tests/unit/RunTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

constexpr int32_t kPainter = 0;

// The draw subtypes in the order a frame runs them, each with its handler.
struct DrawEvent {
  int32_t subtype;
  int handler;
};
constexpr DrawEvent kDrawEvents[] = {{ev_draw_pre, 1},  {ev_draw_begin, 2}, {ev_draw_normal, 3}, {ev_draw_end, 4},
                                     {ev_draw_post, 5}, {ev_gui_begin, 6},  {ev_gui, 7},         {ev_gui_end, 8}};

class ScreenDrawTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    DebugConsole = &debug_;
    OutputConsole = &output_;
    if (!device_.Open()) GTEST_SKIP() << "no OpenGL context for the graphics device";
    Display.keepAspect = false;
    ApplicationSurface = ApplicationSurfaceState();
    AppSurfaceSwitches() = ApplicationSurfaceSwitches();
    GuiLayer() = GuiLayerSettings();
    CGameObject& painter = MakeObject(kPainter, "ob_painter");
    for (const DrawEvent& event : kDrawEvents) eventtest::AddHandler(painter, ev_draw, event.subtype, event.handler);
  }
  void TearDown() override {
    ScreenDraw_CaptureFrame(0, "");
    if (ApplicationSurface.id != kNoApplicationSurface) Surface_Free(ApplicationSurface.id, true);
    ApplicationSurface = ApplicationSurfaceState();
    AppSurfaceSwitches() = ApplicationSurfaceSwitches();
    Display.keepAspect = false;
    device_.Close();
    RunFixture::TearDown();
    DebugConsole = savedDebug_;
    OutputConsole = savedOutput_;
  }

  // One room of 64 x 64 holding one painter; `views` visible views.
  void StartRoom(int32_t views) {
    CRoom* room = DefineRoom("rm_paint", {{kPainter, 200001}});
    room->width = room->height = RuntimeDevice::kSize;
    room->viewsEnabled = views > 0;
    for (int32_t i = 0; i < views; ++i) {
      room->views[i].visible = true;
      room->views[i].wview = room->views[i].hview = 32.0f;
      room->views[i].xport = 32 * i;
      room->views[i].wport = room->views[i].hport = 32;
    }
    SetRooms({room});
    StartRunFromFirstRoom();
    HeadlessMode = true;  // error reports go to the console, never a dialog
    eventtest::Log().clear();
  }

  int ErrorsContaining(const std::string& text) const {
    int count = 0;
    for (const std::string* all : {&output_.text, &debug_.text})
      for (size_t at = all->find(text); at != std::string::npos; at = all->find(text, at + 1)) ++count;
    return count;
  }

  static std::vector<uint32_t> BackBuffer() {
    Texture* texture = Texture_GetBackBuffer();
    std::vector<uint32_t> pixels(size_t(texture->width) * texture->height);
    if (uint8_t* bytes = Texture_ReadPixels(texture, 0, 0, texture->width, texture->height)) {
      std::memcpy(pixels.data(), bytes, pixels.size() * 4);
      MEM_FREE(bytes);
    }
    return pixels;
  }

  RuntimeDevice device_;
  RecordingConsole debug_, output_;
  tagIConsole* savedDebug_ = DebugConsole;
  tagIConsole* savedOutput_ = OutputConsole;
};

TEST_F(ScreenDrawTest, RunsTheDrawPassesInOrderWithTheRoomOncePerVisibleView) {
  for (int32_t views : {0, 2}) {
    SCOPED_TRACE(views);
    StartRoom(views);
    DrawScreen();
    std::vector<int> expected = {1};
    for (int32_t v = 0; v < std::max(views, 1); ++v) expected.insert(expected.end(), {2, 3, 4});
    expected.insert(expected.end(), {5, 6, 7, 8});
    EXPECT_EQ(eventtest::LoggedHandlers(), expected);
    EXPECT_EQ(DrawState.viewCurrent, 0);
    EXPECT_FALSE(GuiDrawEventsRunning());
    ResetRun();
  }
}

TEST_F(ScreenDrawTest, TheApplicationSurfaceIsFreedWhenDisabledAndComesBackAtItsSize) {
  StartRoom(0);
  ApplicationSurface.width = 48;
  ApplicationSurface.height = 24;
  DrawScreen();
  ASSERT_TRUE(Surface_Exists(ApplicationSurface.id));
  EXPECT_EQ(Surface_GetWidth(ApplicationSurface.id), 48);

  // The switch as application_surface_enable sets it: the size to restore
  // is kept when the surface was enabled.
  AppSurfaceSwitches().restoreWidth = ApplicationSurface.width;
  AppSurfaceSwitches().restoreHeight = ApplicationSurface.height;
  AppSurfaceSwitches().enabled = false;
  EXPECT_TRUE(Surface_Exists(ApplicationSurface.id)) << "only the next frame frees it";
  DrawScreen();
  EXPECT_EQ(ApplicationSurface.id, kNoApplicationSurface);
  EXPECT_EQ(ApplicationSurface.id, -17899859);

  AppSurfaceSwitches().enabled = true;
  DrawScreen();
  ASSERT_TRUE(Surface_Exists(ApplicationSurface.id));
  EXPECT_EQ(Surface_GetWidth(ApplicationSurface.id), 48);
  EXPECT_EQ(Surface_GetHeight(ApplicationSurface.id), 24);
}

TEST_F(ScreenDrawTest, TheLetterboxKeepsTheSurfaceAspectAndTheGuiMapsOntoIt) {
  Display.displayWidth = 1920;
  Display.displayHeight = 1080;
  ViewMapping.surfaceWidth = 1024;
  ViewMapping.surfaceHeight = 768;
  ViewMapping.surfaceDrawn = true;
  ApplicationSurface.width = 1024;
  ApplicationSurface.height = 768;
  float left, top, right, bottom;
  Display.keepAspect = true;
  GetApplicationSurfaceRect(left, top, right, bottom);
  EXPECT_EQ(left, 240.0f);
  EXPECT_EQ(right, 1680.0f);
  EXPECT_EQ(top, 0.0f);
  EXPECT_EQ(bottom, 1080.0f);
  // The window's left bar edge is GUI x 0, its right edge GUI x 1024.
  GuiInverseMatrix m = GetGuiInverseMatrix();
  EXPECT_NEAR(m.m00 * 240.0f + m.m30, 0.0f, 0.01f);
  EXPECT_NEAR(m.m00 * 1680.0f + m.m30, 1024.0f, 0.01f);
  EXPECT_NEAR(m.m11 * 1080.0f + m.m31, 768.0f, 0.01f);

  Display.keepAspect = false;
  GetApplicationSurfaceRect(left, top, right, bottom);
  EXPECT_EQ(left, 0.0f);
  EXPECT_EQ(right, 1920.0f);

  // Maximised without offsets: GUI (0, 0) at the window's corner, scaled.
  GuiLayer().maximise = true;
  GuiLayer().xScale = GuiLayer().yScale = 2.0f;
  m = GetGuiInverseMatrix();
  EXPECT_NEAR(m.m30, 0.0f, 0.01f);
  EXPECT_NEAR(m.m00 * 100.0f + m.m30, 50.0f, 0.01f);
  Display.displayWidth = Display.displayHeight = RuntimeDevice::kSize;
}

TEST_F(ScreenDrawTest, PresentingLetterboxesAWideSurfaceWithBarsAboveAndBelow) {
  const int32_t surface = Surface_Create(32, 16, -1);
  ASSERT_TRUE(Surface_SetTarget(0, surface));
  DrawClear(0x0000FF);  // red
  Surface_ResetTarget();
  DrawClear(0x000000);
  PresentApplicationSurface(surface, 0, 0, 64, 64, true, true);
  Batch_Flush();
  const std::vector<uint32_t> pixels = BackBuffer();
  auto at = [&](int x, int y) { return pixels[size_t(y * 64 + x)]; };
  EXPECT_EQ(at(32, 8), 0xFF000000u) << "bar above";
  EXPECT_EQ(at(32, 32), 0xFF0000FFu) << "surface";
  EXPECT_EQ(at(0, 20), 0xFF0000FFu);
  EXPECT_EQ(at(32, 56), 0xFF000000u) << "bar below";
  // Without keeping the aspect the surface fills the target.
  PresentApplicationSurface(surface, 0, 0, 64, 64, false, true);
  Batch_Flush();
  EXPECT_EQ(BackBuffer()[size_t(2 * 64 + 32)], 0xFF0000FFu);
  Surface_Free(surface, true);
}

TEST_F(ScreenDrawTest, AnUnresetSurfaceTargetIsReportedOncePerFrameAndSkipsTheGui) {
  StartRoom(0);
  const int32_t stray = Surface_Create(8, 8, -1);
  eventtest::Actions()[3] = [stray](CInstance*, CInstance*) { Surface_SetTarget(0, stray); };
  const char* kMessage = "Unbalanced surface stack. You MUST use surface_reset_target() for each set.";
  for (int frame = 1; frame <= 2; ++frame) {
    eventtest::Log().clear();
    DrawScreen();
    EXPECT_EQ(ErrorsContaining(kMessage), frame);
    EXPECT_EQ(Surface_StackDepth(), 0) << "the frame does not leave the stack to the next";
    EXPECT_EQ(eventtest::LoggedHandlers(), (std::vector<int>{1, 2, 3, 4, 5})) << "no GUI passes";
  }
  Surface_Free(stray, true);
}

TEST_F(ScreenDrawTest, ChosenFramesAreWrittenAsPng) {
  StartRoom(0);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "screen_draw_capture";
  std::filesystem::create_directories(folder);
  const std::string second = (folder / "frame1.png").string();
  std::filesystem::remove(second);
  ScreenDraw_CaptureFrame(0, "");
  ScreenDraw_CaptureFrame(1, second.c_str());
  DrawScreen();
  EXPECT_FALSE(std::filesystem::exists(second));
  DrawScreen();
  ASSERT_TRUE(std::filesystem::exists(second));
  std::ifstream file(second, std::ios::binary);
  char magic[8] = {};
  file.read(magic, 8);
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  std::filesystem::remove_all(folder);
}

TEST_F(ScreenDrawTest, GameEndPutsBackTheGpuStateDrawingDefaultsAndCursor) {
  StartRoom(0);
  const uint32_t defaultSource = GPUState_GetRenderState(eRS_SrcBlend);
  GPUState_SetBlendMode(1);
  GPUState_SetRenderState(eRS_FogEnable, 1);
  GPUFrontEnd.fogEnable = true;
  SetDrawColour(0x00FF00);
  SetDrawAlpha(0.25f);
  CursorSprite = 3;
  Draw3DMode = true;

  FinishGame();
  EXPECT_EQ(GPUState_GetRenderState(eRS_SrcBlend), defaultSource);
  EXPECT_EQ(GPUState_GetRenderState(eRS_FogEnable), 0u);
  EXPECT_FALSE(GPUFrontEnd.fogEnable);
  EXPECT_EQ(GetDrawColour(), 0xFF000000u);
  EXPECT_EQ(GetDrawAlpha(), 1.0f);
  EXPECT_EQ(CursorSprite, -1);
  EXPECT_FALSE(Draw3DMode);
}

}  // namespace
