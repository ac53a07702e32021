// Sprites per second through draw_sprite_ext's own path (CSprite::DrawExt):
// each iteration is one frame of 100,000 rotated, tinted sprites from one
// texture page into a 1280 x 720 target, the frame read back once, so
// items/s is sprites per second. Two sizes: 4 x 4 and 32 x 32. The same
// scene for LOVE 11.4 is bench/love/sprites (run side by side, see there).
// Needs an OpenGL context (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/BenchDevice.h"
#include "gamedata/tool/DataWriter.h"
#include "gamedata/tool/SpriteChunkWriter.h"
#include "runtime/Graphics_API/TexturePage.h"
#include "runtime/Sprite/Sprite.h"

namespace {

constexpr int kSprites = 100000;
constexpr int kWidth = 1280, kHeight = 720;

// One sprite of the given size on a page the writer packs, loaded as the
// game loads its sprites. The image must outlive the sprite.
CSprite* LoadSprite(std::vector<uint8_t>& image, int32_t size) {
  datawriter::SpriteDescription s;
  s.name = "spr_bench";
  s.originX = s.originY = size / 2;
  datawriter::ImageDescription frame{size, size, std::vector<uint32_t>(size_t(size) * size, 0xFF40A0FFu)};
  s.frames = {frame};
  s.writeMasks = false;
  datawriter::GameDescription game;
  datawriter::AddSpriteChunks(game, {s});
  image = datawriter::WriteGameData(game);
  const auto chunk = [&](const char* tag, uint8_t** payload, uint32_t* length) {
    // Walk the container: "FORM", length, then chunks.
    for (size_t at = 8; at + 8 <= image.size();) {
      uint32_t size32;
      std::memcpy(&size32, image.data() + at + 4, 4);
      if (std::memcmp(image.data() + at, tag, 4) == 0) {
        *payload = image.data() + at + 8;
        *length = size32;
        return;
      }
      at += 8 + size32;
    }
  };
  uint8_t *sprt = nullptr, *tpag = nullptr, *txtr = nullptr;
  uint32_t sprtSize = 0, tpagSize = 0, txtrSize = 0;
  chunk("SPRT", &sprt, &sprtSize);
  chunk("TPAG", &tpag, &tpagSize);
  chunk("TXTR", &txtr, &txtrSize);
  const uint32_t total = uint32_t(image.size());
  Sprite_Load(sprt, sprtSize, image.data(), total, 2);
  TexturePage_LoadEntryChunk(tpag, tpagSize, image.data(), total);
  TexturePage_LoadTextureChunk(txtr, txtrSize, image.data(), total, 2);
  return Sprite_FromIndex(0);
}

void BM_DrawSpriteExt(benchmark::State& state) {
  if (!BenchDevice_Open2D(kWidth, kHeight)) {
    state.SkipWithError("no OpenGL context for the graphics device");
    return;
  }
  const int32_t size = int32_t(state.range(0));
  std::vector<uint8_t> image;
  CSprite* sprite = LoadSprite(image, size);
  const uint64_t drawCallsBefore = Batch_GetCounters().drawCalls;
  for (auto _ : state) {
    for (int i = 0; i < kSprites; ++i) {
      const float x = float((i * 37) % kWidth), y = float((i * 91) % kHeight);
      sprite->DrawExt(0, x, y, 1.0f, 1.0f, float(i % 360), 0xFFFFFF, 1.0f);
    }
    BenchDevice_FinishFrame();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kSprites));
  state.counters["draws_per_frame"] =
      benchmark::Counter(double(Batch_GetCounters().drawCalls - drawCallsBefore), benchmark::Counter::kAvgIterations);
  Sprite_ClearAll();
  TexturePage_ForgetChunks();
  TexturePage_FreeAll();
  BenchDevice_Close();
}
BENCHMARK(BM_DrawSpriteExt)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
