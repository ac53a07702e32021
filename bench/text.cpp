// draw_text on an offscreen 800 x 600 target: each iteration is one frame of
// 5,000 lines of 40 characters in the built-in font, flushed and finished on
// the device, so items/s is characters per second. Needs an OpenGL context
// (SDL_VIDEODRIVER=offscreen). bench/love/text/main.lua draws the same
// frame with love.graphics.print for the side-by-side figure.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "runtime/Graphics/DrawPrimitives.h"
#include "runtime/Graphics/Graphics_Text.h"
#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/GraphicsStartup.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kLines = 5000;
constexpr const char* kLine = "The quick brown fox jumps over 1234567890";  // 41 characters
constexpr int kCharacters = 40;

bool StartDevice() {
  Display_CreateDevice();
  if (GR_D3D_Device == nullptr) return false;
  Display_CreateSwapChain(nullptr, kWidth, kHeight, 0);
  Texture_SetMaxSize(Display.featureLevel);
  Texture_RecreateBackBuffer();
  Texture_CreateWhite();
  Batch_CreateBuiltinShaders();
  StateManager_MarkAllDirty();
  RenderTarget_Set(0, Texture_GetBackBuffer());
  GPUState_Init();
  GPUState_SetDefaults2D();
  ResetDrawState();
  Graphics_SetViewport(0, 0, kWidth, kHeight);
  Graphics_SetView(0, 0, kWidth, kHeight, 0);
  Batch_Flush();
  return true;
}

void BM_DrawTextFrame(benchmark::State& state) {
  if (!StartDevice()) {
    state.SkipWithError("no OpenGL context for the graphics device");
    return;
  }
  NewDataFormat = true;
  SetDrawColour(0xFFFFFF);
  char line[kCharacters + 1];
  for (int i = 0; i < kCharacters; ++i) line[i] = kLine[i];
  line[kCharacters] = '\0';
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) Text_Draw(float(i % 7) * 10, float(i % 40) * 15, line, -1, -1);
    Batch_Flush();
    Batch_NewFrame();
    uint8_t* pixel = Texture_ReadPixels(Texture_GetBackBuffer(), 0, 0, 1, 1);
    benchmark::DoNotOptimize(pixel);
    MemoryManager::Free(pixel);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kLines) * kCharacters);
  Text_FreeDefaultFont();
  RenderTarget_Set(0, nullptr);
  Display_Shutdown();
}
BENCHMARK(BM_DrawTextFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
