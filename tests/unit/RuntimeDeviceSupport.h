// The runtime's own graphics device for drawing tests: a 64 x 64 back
// buffer, the built-in shaders, the 2D state and a view of the whole target;
// skipped when this machine has no OpenGL context (run with
// SDL_VIDEODRIVER=offscreen).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/BenchDevice.h"
#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/StateObjectsLinks.h"
#include "runtime/Graphics_API/Surface.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"
#include "tests/unit/FileTestSupport.h"

// Opens and closes the device; false from Open when there is none.
class RuntimeDevice {
 public:
  static constexpr int32_t kSize = 64;

  bool Open() { return BenchDevice_Open2D(kSize, kSize); }

  void Close() {
    if (GR_D3D_Device == nullptr) return;
    Batch_Flush();
    while (Surface_StackDepth() > 0) Surface_ResetTarget();
    Surface_FreeAll();
    TexturePage_FreeAll();
    while (RenderTarget_Depth() > 0) RenderTarget_Pop();
    RenderTarget_Set(0, nullptr);
    Display_Shutdown();
  }
};

class RuntimeDeviceTest : public ::testing::Test {
 protected:
  static constexpr int32_t kSize = RuntimeDevice::kSize;

  void SetUp() override {
    DebugConsole = &debug_;
    OutputConsole = &output_;
    HeadlessMode = true;
    if (!device_.Open()) GTEST_SKIP() << "no OpenGL context for the graphics device";
    Clear(0xFF000000u);
  }

  void TearDown() override {
    device_.Close();
    DebugConsole = savedDebug_;
    OutputConsole = savedOutput_;
    HeadlessMode = savedHeadless_;
  }

  void Clear(uint32_t colour) {
    Batch_Flush();
    Graphics_Clear(colour, 1.0f, 0, 7);
  }

  // Every pixel of the current target, 0xAABBGGRR each, rows from the top.
  std::vector<uint32_t> ReadTarget() {
    Batch_Flush();
    Texture* target = RenderTarget_Get(0);
    if (target == nullptr) target = Texture_GetBackBuffer();
    return ReadTexture(target);
  }

  static std::vector<uint32_t> ReadTexture(Texture* texture) {
    std::vector<uint32_t> pixels(size_t(texture->width) * texture->height);
    if (uint8_t* bytes = Texture_ReadPixels(texture, 0, 0, texture->width, texture->height)) {
      std::memcpy(pixels.data(), bytes, pixels.size() * 4);
      MEM_FREE(bytes);
    }
    return pixels;
  }

  // A texture page of w x h from 0xAABBGGRR pixels.
  static int32_t MakePage(int32_t w, int32_t h, const std::vector<uint32_t>& pixels) {
    return TexturePage_CreateFromPixels(w, h, reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4);
  }

  RuntimeDevice device_;
  RecordingConsole debug_, output_;
  tagIConsole* savedDebug_ = DebugConsole;
  tagIConsole* savedOutput_ = OutputConsole;
  bool savedHeadless_ = HeadlessMode;
};
