// Setting a camera up for a rectangle, as every surface target set and reset
// does: taken from the cache of prepared cameras, against built anew.
#include <benchmark/benchmark.h>

#include "runtime/Graphics/ScreenView.h"
#include "runtime/Graphics_API/Camera.h"

namespace {

void BM_CameraForRectFromCache(benchmark::State& state) {
  Camera_SetRoomSizeForTesting(1024, 768);
  CameraCache_Clear();
  Camera camera;
  for (auto _ : state) {
    SetCameraForRect(0.0f, 0.0f, 256.0f, 256.0f, 0.0f, &camera);
    benchmark::DoNotOptimize(camera.view);
  }
}
BENCHMARK(BM_CameraForRectFromCache);

void BM_CameraForRectBuilt(benchmark::State& state) {
  Camera_SetRoomSizeForTesting(1024, 768);
  Camera camera;
  for (auto _ : state) {
    CameraCache_Clear();  // every set-up misses
    SetCameraForRect(0.0f, 0.0f, 256.0f, 256.0f, 0.0f, &camera);
    benchmark::DoNotOptimize(camera.view);
  }
}
BENCHMARK(BM_CameraForRectBuilt);

}  // namespace
