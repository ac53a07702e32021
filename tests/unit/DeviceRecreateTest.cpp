// A second graphics device in the same process: what the built-in shaders
// and the vertex batch draw must reach its back buffer just as on the first
// one. The runner shuts the display down and starts it again whenever it
// relaunches into a new life, so nothing cached may outlive its device.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "bench/BenchDevice.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/FileTestSupport.h"

namespace {

constexpr int32_t kSize = 32;

class DeviceRecreateTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    DebugConsole = &debug_;
    // The state manager joins the display hooks here, as at runtime start.
    GPUState_Init();
  }
  void TearDown() override {
    if (GR_D3D_Device != nullptr) {
      Batch_Flush();
      RenderTarget_Set(0, nullptr);
      Display_Shutdown();
    }
    DebugConsole = savedDebug_;
    FileTest::TearDown();
  }

  // Starts the display as the runner does; false when no GL context exists.
  bool StartDisplay() {
    Display_Init(nullptr, kSize, kSize, 0);
    if (GR_D3D_Device == nullptr) return false;
    RenderTarget_Set(0, Texture_GetBackBuffer());
    BenchDevice_UseClipSpace(kSize);
    GPUState_SetRenderState(eRS_ZEnable, 0);
    Batch_Flush();
    return true;
  }

  void StopDisplay() {
    Batch_Flush();
    RenderTarget_Set(0, nullptr);
    Display_Shutdown();
  }

  // Clears to black and draws a fan over the left half: untextured in the
  // vertex colour (16-byte vertices), or textured (24-byte vertices) with
  // white vertices so the texture's colour shows.
  static void DrawLeftHalf(Texture* texture, uint32_t colour) {
    Graphics_Clear(0xFF000000u, 1.0f, 0, 1);
    const int32_t stride = texture != nullptr ? 24 : 16;
    auto* v = static_cast<uint8_t*>(Batch_Alloc(ePrim_TriangleFan, texture, stride, 4));
    ASSERT_NE(v, nullptr);
    const float corners[4][2] = {{-1, -1}, {-1, 1}, {0, 1}, {0, -1}};
    for (int i = 0; i < 4; ++i) {
      uint8_t* at = v + stride * i;
      const float xyz[3] = {corners[i][0], corners[i][1], 0.5f};
      if (texture != nullptr) {
        // The 24-byte format is texture coordinates, colour, position.
        const float uv[2] = {0.5f, 0.5f};
        std::memcpy(at, uv, 8);
        std::memcpy(at + 8, &colour, 4);
        std::memcpy(at + 12, xyz, 12);
      } else {
        std::memcpy(at, xyz, 12);
        std::memcpy(at + 12, &colour, 4);
      }
    }
    Batch_Flush();
  }

  static uint32_t PixelAt(int32_t x, int32_t y) {
    Batch_Flush();
    uint8_t* block = Texture_ReadPixels(Texture_GetBackBuffer(), x, y, 1, 1);
    uint32_t value = 0;
    if (block != nullptr) std::memcpy(&value, block, 4);
    MemoryManager::Free(block);
    return value;
  }

  RecordingConsole debug_;
  tagIConsole* savedDebug_ = DebugConsole;
};

TEST_F(DeviceRecreateTest, BuiltinDrawsReachTheBackBufferOfEveryNewDevice) {
  // Red and blue are equal so the channel order of the pixels cannot matter.
  const uint32_t kMagenta = 0xFFFF00FFu, kGreen = 0xFF00FF00u, kWhite = 0xFFFFFFFFu;
  Texture* texture = nullptr;  // made on the first device, kept across lives as a game's are
  // Three lives: the second shows a stale cache, the third that the
  // re-created objects are themselves released and re-created again.
  for (int life = 0; life < 3; ++life) {
    if (!StartDisplay()) {
      if (life == 0) GTEST_SKIP() << "no OpenGL context for the graphics device";
      FAIL() << "the display did not start again in life " << life;
    }
    if (texture == nullptr) {
      const std::vector<uint32_t> pixels(16 * 16, kMagenta);
      texture = Texture_CreateFromRGBA(pixels.data(), 16, 16, nullptr);
    }
    struct Case {
      const char* name;
      Texture* texture;
      uint32_t vertexColour, expected;
    } const cases[] = {{"untextured", nullptr, kGreen, kGreen}, {"textured", texture, kWhite, kMagenta}};
    for (const Case& c : cases) {
      DrawLeftHalf(c.texture, c.vertexColour);
      EXPECT_EQ(PixelAt(4, 16), c.expected) << c.name << " draw in life " << life << "\n" << debug_.text;
      EXPECT_EQ(PixelAt(28, 16), 0xFF000000u) << c.name << " draw in life " << life;
    }
    EXPECT_EQ(debug_.text.find("Draw failed"), std::string::npos) << debug_.text;
    StopDisplay();
    EXPECT_EQ(GR_D3D_Device, nullptr);
  }
  Texture_Free(texture);
}

}  // namespace
