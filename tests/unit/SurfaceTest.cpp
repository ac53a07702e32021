// Surfaces: the table, the target stack, drawing into and from surfaces,
// copies, read-back and the built-ins' refusals.
#include "runtime/Graphics_API/Surface.h"

#include <gtest/gtest.h>

#include "runtime/Function/Function_Graphics.h"
#include "runtime/Graphics_API/Camera.h"
#include "tests/unit/BuiltinTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

class SurfaceTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    EnsureGraphicsBuiltinsRegistered();
  }
  void TearDown() override {
    CameraManager_FreeAll();
    NewDataFormat = false;
    RuntimeDeviceTest::TearDown();
  }
  static uint32_t Pixel(int32_t surface, int x, int y) {
    uint32_t pixel = 0;
    EXPECT_TRUE(Surface_GetPixel(surface, x, y, &pixel));
    return pixel;
  }
  static double Real(const char* name, std::initializer_list<Arg> args) { return CallBuiltin(name, args).Real(); }
};

TEST_F(SurfaceTest, DrawIntoASurfaceThenOntoTheScreen) {
  for (bool cameras : {false, true}) {
    SCOPED_TRACE(cameras);
    NewDataFormat = cameras;
    const int id = int(Real("surface_create", {16, 8}));
    ASSERT_GE(id, 0);
    EXPECT_EQ(Real("surface_get_width", {id}), 16);
    ASSERT_EQ(Real("surface_set_target", {id}), 1);
    EXPECT_EQ(Real("surface_get_target", {}), id);
    DrawClearAlpha(0x00FF00, 1.0f);
    SetDrawColour(0x0000FF);
    DrawRectangle(0, 0, 3, 3, false);
    ASSERT_EQ(Real("surface_reset_target", {}), 1);
    EXPECT_EQ(Real("surface_get_target", {}), -1);
    EXPECT_EQ(Pixel(id, 1, 1), 0xFF0000FFu) << "the surface's own view: (0, 0) is its top left";
    EXPECT_EQ(Pixel(id, 10, 6), 0xFF00FF00u);
    EXPECT_EQ(Real("surface_getpixel", {id, 10, 6}), 0x00FF00) << "without the alpha byte";
    Clear(0xFF000000u);
    CallBuiltin("draw_surface_stretched", {id, 32, 32, 32, 16});
    const std::vector<uint32_t> screen = ReadTarget();
    EXPECT_EQ(screen[size_t(33) * kSize + 33], 0xFF0000FFu);
    EXPECT_EQ(screen[size_t(40) * kSize + 60], 0xFF00FF00u);
    CallBuiltin("surface_free", {id});
    EXPECT_EQ(Real("surface_exists", {id}), 0);
  }
}

TEST_F(SurfaceTest, StackStaysBalancedAndRefusesMisuse) {
  ScriptErrorCapture errors;
  const int id = int(Real("surface_create", {8, 8}));
  const int32_t levels = RenderTarget_Depth();
  ASSERT_TRUE(Surface_SetTarget(0, id));
  ASSERT_TRUE(Surface_SetTarget(0, id)) << "the same surface again pushes an entry only";
  EXPECT_EQ(RenderTarget_Depth(), levels + 1);
  CallBuiltin("surface_free", {id});
  EXPECT_TRUE(Surface_Exists(id)) << "a surface on the stack is not freed";
  EXPECT_EQ(Real("surface_resize", {id, 4, 4}), 0);
  EXPECT_TRUE(errors.Raised());
  errors.Clear();
  ASSERT_TRUE(Surface_ResetTarget());
  ASSERT_TRUE(Surface_ResetTarget());
  EXPECT_EQ(RenderTarget_Depth(), levels);
  EXPECT_FALSE(Surface_ResetTarget());
  EXPECT_EQ(errors.Message(), "Unbalanced surface stack. you are trying to pop a surface that has not been set.");
  errors.Clear();
  for (int i = 0; i < kSurfaceStackSize; ++i) ASSERT_TRUE(Surface_SetTarget(0, id));
  EXPECT_FALSE(Surface_SetTarget(0, id));
  EXPECT_EQ(Surface_StackDepth(), kSurfaceStackSize) << "the 18th push changes nothing";
  EXPECT_TRUE(errors.Raised());
  while (Surface_StackDepth() > 0) Surface_ResetTarget();
  errors.Clear();
  EXPECT_FALSE(Surface_SetTarget(0, id + 100));
  EXPECT_EQ(errors.Message(), "Trying to set a surface target that does not exist.");
}

TEST_F(SurfaceTest, IdsKeepIncreasingAndZeroSizesAreRefused) {
  ScriptErrorCapture errors;
  const int a = int(Real("surface_create", {4, 4}));
  CallBuiltin("surface_free", {a});
  const int b = int(Real("surface_create", {4, 4}));
  EXPECT_GT(b, a);
  EXPECT_EQ(Real("surface_create", {0, 4}), -1);
  EXPECT_EQ(errors.Message(), "Can't create a surface with either a width or height of 0");
  errors.Clear();
  CallBuiltin("surface_resize", {b, 0, 100});
  EXPECT_EQ(errors.Message(), "Invalid surface dimensions");
  errors.Clear();
  CallBuiltin("draw_surface_part", {a, 0, 0, 2, 2, 0, 0});
  EXPECT_EQ(errors.Message(), "Trying to use non-existing surface.");
  EXPECT_EQ(Real("surface_resize", {b, 12, 6}), 1);
  EXPECT_EQ(Real("surface_get_width", {b}), 12);
}

TEST_F(SurfaceTest, ApplicationSurfaceResizeWaitsForTheFrame) {
  const int id = Surface_Create(32, 32, -1);
  ApplicationSurface.id = id;
  ApplicationSurface.width = ApplicationSurface.height = 32;
  EXPECT_EQ(Real("surface_resize", {id, 640, 360}), 1);
  EXPECT_EQ(Real("surface_get_width", {id}), 32);
  EXPECT_TRUE(ApplicationSurface.resizePending);
  EXPECT_EQ(ApplicationSurface.pendingWidth, 640);
  Surface_Free(id, false);
  EXPECT_TRUE(Surface_Exists(id)) << "the application surface is freed only when forced";
  Surface_Free(id, true);
  ApplicationSurface = ApplicationSurfaceState();
}

TEST_F(SurfaceTest, CopyReplacesPixelsWithoutBlending) {
  const int from = Surface_Create(8, 8, -1), to = Surface_Create(8, 8, -1);
  std::vector<uint8_t> half(8 * 8 * 4);
  for (size_t i = 0; i < half.size(); i += 4) half[i] = 200, half[i + 3] = 128;  // red at half alpha
  Surface_WritePixels(from, half.data(), 0, 0, 8, 8);
  std::vector<uint8_t> blue(8 * 8 * 4);
  for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = 255, blue[i + 3] = 255;
  Surface_WritePixels(to, blue.data(), 0, 0, 8, 8);
  CallBuiltin("surface_copy_part", {to, 2, 2, from, 0, 0, 4, 4});
  EXPECT_EQ(Pixel(to, 3, 3), 0x800000C8u) << "the source pixel as it is, alpha included";
  EXPECT_EQ(Pixel(to, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(Surface_StackDepth(), 0);
}

TEST_F(SurfaceTest, DeviceLossLeavesSurfacesGone) {
  const int id = int(Real("surface_create", {8, 8}));
  ASSERT_TRUE(Surface_SetTarget(0, id));
  Display_Shutdown();  // the device goes, and with it every surface
  EXPECT_EQ(Surface_StackDepth(), 0);
  ASSERT_TRUE(device_.Open());
  EXPECT_EQ(Real("surface_exists", {id}), 0);
  EXPECT_EQ(Real("surface_get_width", {id}), -1);
}

TEST_F(SurfaceTest, ReadsOutsideTheSurfaceAreZero) {
  const int id = Surface_Create(4, 4, -1);
  std::vector<uint8_t> white(4 * 4 * 4, 255);
  Surface_WritePixels(id, white.data(), 0, 0, 4, 4);
  uint8_t* block = Surface_GetPixels(id, -2, 0, 4, 1);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0], 0);
  EXPECT_EQ(block[8], 255) << "the part inside lands at its place";
  MEM_FREE(block);
  EXPECT_NE(output_.text.find("Trying to grab data from outside surface bounds"), std::string::npos);
}

}  // namespace
