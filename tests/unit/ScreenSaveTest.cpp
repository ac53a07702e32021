// PNG files of the screen: the writer over libpng, and screen_save reading
// the back buffer.
#include <gtest/gtest.h>

#include <png.h>

#include <cstring>
#include <vector>

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/ScreenSave.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Graphics_API/WindowViews.h"
#include "tests/unit/FileTestSupport.h"

namespace {

struct DecodedPng {
  bool ok = false;
  uint32_t width = 0, height = 0;
  png_uint_32 format = 0;
  std::vector<uint8_t> rgba;
};

DecodedPng ReadPng(const std::string& path) {
  DecodedPng out;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  out.format = image.format;
  image.format = PNG_FORMAT_RGBA;
  out.width = image.width;
  out.height = image.height;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  out.ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
  return out;
}

class ScreenSaveTest : public FileTest {};

TEST_F(ScreenSaveTest, WriterKeepsPixelsAndChannels) {
  // 3 x 2 pixels: bytes red, green, blue, alpha; rows from the top.
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 6; ++i) pixels.insert(pixels.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i), uint8_t(100 + i)});
  ASSERT_TRUE(write_png_file("shots/small.png", pixels.data(), 3, 2));
  const DecodedPng png = ReadPng(Save() + "shots/small.png");
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 3u);
  EXPECT_EQ(png.height, 2u);
  EXPECT_EQ(png.format & PNG_FORMAT_FLAG_ALPHA, PNG_FORMAT_FLAG_ALPHA) << "always RGBA";
  EXPECT_EQ(png.rgba, pixels);
}

TEST_F(ScreenSaveTest, WriterRefusesWhatItCannotWrite) {
  const uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_FALSE(write_png_file(nullptr, pixel, 1, 1));
  EXPECT_FALSE(write_png_file("a.png", nullptr, 1, 1));
  EXPECT_FALSE(write_png_file("a.png", pixel, 0, 1));
}

class ScreenSaveDeviceTest : public ScreenSaveTest {
 protected:
  void SetUp() override {
    ScreenSaveTest::SetUp();
    Display_CreateDevice();
    if (GR_D3D_Device == nullptr) GTEST_SKIP() << "no OpenGL context for the graphics device";
    Display_CreateSwapChain(nullptr, 32, 32, 0);
    Texture_SetMaxSize(Display.featureLevel);
    Texture_RecreateBackBuffer();
    Batch_CreateBuiltinShaders();
    RenderTarget_Set(0, Texture_GetBackBuffer());
    D3D11_VIEWPORT all{0, 0, 32, 32, 0, 1};
    GR_D3D_Context->RSSetViewports(1, &all);
    // Scissoring is always on; the view set-up gives the rectangle.
    D3D11_RECT scissor{0, 0, 32, 32};
    GR_D3D_Context->RSSetScissorRects(1, &scissor);
    savedWidth_ = Display.displayWidth;
    savedHeight_ = Display.displayHeight;
    Display.displayWidth = Display.displayHeight = 32;
  }
  void TearDown() override {
    if (GR_D3D_Device) {
      Display.displayWidth = savedWidth_;
      Display.displayHeight = savedHeight_;
      RenderTarget_Set(0, nullptr);
      Display_Shutdown();
    }
    ScreenSaveTest::TearDown();
  }
  int32_t savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(ScreenSaveDeviceTest, ClearToRedThenScreenSaveWritesOpaqueRed) {
  // Red with a transparent alpha: screenshots are made opaque.
  Graphics_Clear(0x000000FFu, 1.0f, 0, 1);
  ASSERT_TRUE(ScreenSave_Whole("screenshot.png"));
  const DecodedPng png = ReadPng(Save() + "screenshot.png");
  ASSERT_TRUE(png.ok);
  ASSERT_EQ(png.width, 32u);
  ASSERT_EQ(png.height, 32u);
  for (size_t i = 0; i < png.rgba.size(); i += 4) {
    ASSERT_EQ(png.rgba[i], 255) << i;
    ASSERT_EQ(png.rgba[i + 1], 0) << i;
    ASSERT_EQ(png.rgba[i + 2], 0) << i;
    ASSERT_EQ(png.rgba[i + 3], 255) << i;
  }
}

}  // namespace
