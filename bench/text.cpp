// draw_text on an offscreen 800 x 600 target: each iteration is one frame of
// 5,000 lines of 40 characters in the built-in font, flushed and finished on
// the device, so items/s is characters per second. Needs an OpenGL context
// (SDL_VIDEODRIVER=offscreen). bench/love/text/main.lua draws the same
// frame with love.graphics.print for the side-by-side figure.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/BenchDevice.h"
#include "runtime/Graphics/Graphics_Text.h"
#include "runtime/Main/RunnerGlobals.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kLines = 5000;
constexpr const char* kLine = "The quick brown fox jumps over 1234567890";  // 41 characters
constexpr int kCharacters = 40;

void BM_DrawTextFrame(benchmark::State& state) {
  if (!BenchDevice_Open2D(kWidth, kHeight)) {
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
    BenchDevice_FinishFrame();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kLines) * kCharacters);
  Text_FreeDefaultFont();
  BenchDevice_Close();
}
BENCHMARK(BM_DrawTextFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
