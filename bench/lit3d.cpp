// Lit 3D triangles to an offscreen render target: each iteration is one
// frame of 100,000 triangles of 36-byte vertices with a directional light,
// either from a vertex buffer uploaded once (a recorded model) or built
// vertex by vertex through the immediate 3D primitives. items/s is
// triangles per second. Needs an OpenGL context (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/BenchDevice.h"
#include "runtime/Graphics_API/GraphicsRecorder.h"
#include "runtime/Graphics_API/Lights.h"
#include "runtime/Graphics_API/Primitive3D.h"

namespace {

constexpr int kTriangles = 100000;
constexpr int kTargetSize = 512;

// Untextured: with no white texture the stages are bound to nothing.
bool StartDevice() {
  if (!BenchDevice_Open(kTargetSize, kTargetSize, /*withWhiteTexture=*/false)) return false;
  Texture_BindDefaults();
  BenchDevice_UseClipSpace(kTargetSize);
  Light_DefineDirection(0, 0.3f, 0.5f, 1.0f, 0xFFFFFF);
  Light_Enable(0, true);
  Light_DefineAmbient(0x202020);
  Light_SetLighting(true);
  Batch_Flush();
  return true;
}

void StopDevice() {
  Light_SetLighting(false);
  BenchDevice_Close();
}

// Small triangles spread over clip space (the matrices are identities).
Vertex3D Corner(int t, int corner) {
  const float s = 4.0f / kTargetSize;
  const float x = -1.0f + float(t % 251) / 125.0f, y = -1.0f + float((t / 251) % 251) / 125.0f;
  const float dx = corner == 1 ? s : 0.0f, dy = corner == 2 ? s : 0.0f;
  return Vertex3D{x + dx, y + dy, 0.5f, 0.0f, 0.0f, -1.0f, 0xFF80C0E0u, 0.0f, 0.0f};
}

void BM_LitTrianglesFromVertexBuffer(benchmark::State& state) {
  if (!StartDevice()) {
    state.SkipWithError("no OpenGL context for the graphics device");
    return;
  }
  {
    GraphicsRecorder model;
    std::vector<Vertex3D> vertices;
    for (int t = 0; t < kTriangles; ++t)
      for (int c = 0; c < 3; ++c) vertices.push_back(Corner(t, c));
    GraphicsRecorder_AddPrimitive(&model, ePrim_TriangleList, int32_t(vertices.size()), vertices.data());
    for (auto _ : state) {
      GraphicsRecorder_Draw(&model, 0, 0, 0);
      BenchDevice_FinishFrame();
    }
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kTriangles));
  StopDevice();
}
BENCHMARK(BM_LitTrianglesFromVertexBuffer)->Unit(benchmark::kMillisecond);

void BM_LitTrianglesImmediate(benchmark::State& state) {
  if (!StartDevice()) {
    state.SkipWithError("no OpenGL context for the graphics device");
    return;
  }
  for (auto _ : state) {
    Primitive3D_Begin(ePrim_TriangleList, -1);
    for (int t = 0; t < kTriangles; ++t) {
      for (int c = 0; c < 3; ++c) {
        const Vertex3D v = Corner(t, c);
        Primitive3D_VertexNormalColour(v.x, v.y, v.z, v.nx, v.ny, v.nz, 0xE0C080, 1.0f);
      }
    }
    Primitive3D_End();
    BenchDevice_FinishFrame();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kTriangles));
  StopDevice();
}
BENCHMARK(BM_LitTrianglesImmediate)->Unit(benchmark::kMillisecond);

}  // namespace
