// Textured quads through the vertex batch to an offscreen render target:
// each iteration is one frame of 100,000 sprite quads (two triangles of
// 24-byte vertices, one texture), flushed and finished on the device, so
// items/s is quads per second. Needs an OpenGL context
// (SDL_VIDEODRIVER=offscreen); without one the benchmark reports the error.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "runtime/Graphics_API/DisplayDevice.h"
#include "runtime/Graphics_API/GPUState.h"
#include "runtime/Graphics_API/StateObjects.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/Platform/MemoryManager.h"

namespace {

constexpr int kQuads = 100000;
constexpr int kTargetSize = 512;

struct Vertex24 {
  float u, v;
  uint32_t colour;
  float x, y, z;
};

bool StartDevice() {
  Display_CreateDevice();
  if (GR_D3D_Device == nullptr) return false;
  Display_CreateSwapChain(nullptr, kTargetSize, kTargetSize, 0);
  Texture_SetMaxSize(Display.featureLevel);
  Texture_RecreateBackBuffer();
  Batch_CreateBuiltinShaders();
  StateManager_MarkAllDirty();
  RenderTarget_Set(0, Texture_GetBackBuffer());
  D3D11_VIEWPORT all{0, 0, float(kTargetSize), float(kTargetSize), 0, 1};
  GR_D3D_Context->RSSetViewports(1, &all);
  D3D11_RECT scissor{0, 0, kTargetSize, kTargetSize};
  GR_D3D_Context->RSSetScissorRects(1, &scissor);
  GPUState_Init();
  GPUState_SetDefaults2D();
  GPUState_SetCulling(false);
  Batch_Flush();
  return true;
}

// A 16-pixel quad at (x, y) in clip space (the matrices are identities).
void WriteQuad(Vertex24* v, float x, float y) {
  const float s = 16.0f / kTargetSize;
  const Vertex24 corners[4] = {{0, 0, 0xFFFFFFFFu, x, y, 0.5f},
                               {1, 0, 0xFFFFFFFFu, x + s, y, 0.5f},
                               {1, 1, 0xFFFFFFFFu, x + s, y + s, 0.5f},
                               {0, 1, 0xFFFFFFFFu, x, y + s, 0.5f}};
  v[0] = corners[0];
  v[1] = corners[1];
  v[2] = corners[2];
  v[3] = corners[2];
  v[4] = corners[3];
  v[5] = corners[0];
}

void BM_TexturedQuadsOneFrame(benchmark::State& state) {
  if (!StartDevice()) {
    state.SkipWithError("no OpenGL context for the graphics device");
    return;
  }
  std::vector<uint32_t> image(16 * 16, 0xFF80C0FFu);
  Texture* texture = Texture_CreateFromRGBA(image.data(), 16, 16, nullptr);
  // The device's counters run for the whole process: count this run's own.
  const uint64_t drawCallsBefore = Batch_GetCounters().drawCalls;
  for (auto _ : state) {
    for (int q = 0; q < kQuads; ++q) {
      auto* v = static_cast<Vertex24*>(Batch_Alloc(ePrim_TriangleList, texture, 24, 6));
      WriteQuad(v, -1.0f + float(q % 61) / 32.0f, -1.0f + float((q / 61) % 61) / 32.0f);
    }
    Batch_Flush();
    Batch_NewFrame();
    // Read one pixel back so the device has really drawn the frame.
    uint8_t* pixel = Texture_ReadPixels(Texture_GetBackBuffer(), 0, 0, 1, 1);
    benchmark::DoNotOptimize(pixel);
    MemoryManager::Free(pixel);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kQuads));
  state.counters["draws_per_frame"] =
      benchmark::Counter(double(Batch_GetCounters().drawCalls - drawCallsBefore), benchmark::Counter::kAvgIterations);
  Texture_Free(texture);
  RenderTarget_Set(0, nullptr);
  Display_Shutdown();
}
BENCHMARK(BM_TexturedQuadsOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
