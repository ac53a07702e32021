// Textured quads through the vertex batch to an offscreen render target:
// each iteration is one frame of 100,000 sprite quads (two triangles of
// 24-byte vertices, one texture), flushed and finished on the device, so
// items/s is quads per second. Needs an OpenGL context
// (SDL_VIDEODRIVER=offscreen); without one the benchmark reports the error.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/BenchDevice.h"

namespace {

constexpr int kQuads = 100000;
constexpr int kTargetSize = 512;

struct Vertex24 {
  float u, v;
  uint32_t colour;
  float x, y, z;
};

// The quads carry their own texture: no white texture stands in.
bool StartDevice() {
  if (!BenchDevice_Open(kTargetSize, kTargetSize, /*withWhiteTexture=*/false)) return false;
  BenchDevice_UseClipSpace(kTargetSize);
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
    BenchDevice_FinishFrame();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kQuads));
  state.counters["draws_per_frame"] =
      benchmark::Counter(double(Batch_GetCounters().drawCalls - drawCallsBefore), benchmark::Counter::kAvgIterations);
  Texture_Free(texture);
  BenchDevice_Close();
}
BENCHMARK(BM_TexturedQuadsOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
