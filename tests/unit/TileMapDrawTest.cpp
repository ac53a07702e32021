// Tile maps and single tiles drawn into a 64 x 64 target: tiles placed by
// cell, mirrored and turned by their words, masked, and culled to the view.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/Background/TileSet.h"
#include "runtime/Room/Layer.h"
#include "runtime/Room/TileMapDraw.h"
#include "tests/unit/LayerTestSupport.h"
#include "tests/unit/RuntimeDeviceSupport.h"

namespace {

constexpr int32_t kTileSet = 5;
constexpr uint32_t kRed = 0xFF0000FFu;  // 0xAABBGGRR
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFFFF0000u;
constexpr uint32_t kBlack = 0xFF000000u;
// Image tile numbers of tile indices 0 to 3 (one frame each).
constexpr int32_t kTileFrames[] = {0, 1, 2, 3};

class TileMapDrawTest : public RuntimeDeviceTest {
 protected:
  void SetUp() override {
    RuntimeDeviceTest::SetUp();
    if (IsSkipped()) return;
    // Four 8 x 8 tiles in a row: blank, red-left/green-right, green, blue.
    std::vector<uint32_t> pixels(32 * 8, 0);
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 32; ++x) {
        const int32_t tile = x / 8;
        uint32_t colour = 0;
        if (tile == 1) colour = x % 8 < 4 ? kRed : kGreen;
        if (tile == 2) colour = kGreen;
        if (tile == 3) colour = kBlue;
        pixels[size_t(y * 32 + x)] = colour;
      }
    }
    TileSetInfo set;
    set.tileWidth = set.tileHeight = 8;
    set.columns = 4;
    set.tileCount = 4;
    set.tileFrames = kTileFrames;
    set.texturePage = MakePage(32, 8, pixels);
    TileSet_SetForTesting(kTileSet, set);
    map_.tileSet = kTileSet;
  }
  void TearDown() override {
    TileSet_SetForTesting(kTileSet, TileSetInfo());
    RuntimeDeviceTest::TearDown();
  }

  void SetCells(int32_t width, int32_t height, std::vector<uint32_t> cells) {
    map_.width = width;
    map_.height = height;
    map_.cells = std::move(cells);
  }

  static uint32_t At(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) { return pixels[size_t(y * 64 + x)]; }

  LayerEra era_;
  CLayerTilemapElement map_;
};

TEST_F(TileMapDrawTest, TilesStandInTheirCellsMirroredAndTurnedByTheirWords) {
  SetCells(4, 2, {1, 1 | TILE_MIRROR_BIT, 1 | TILE_ROTATE_BIT, 0,  //
                  3, 9 /* past the set */, 2 | 0x80000000u, 0});
  TileMap_Draw(nullptr, map_, 8.0f, 8.0f, 0.0f);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 9, 9), kRed);
  EXPECT_EQ(At(pixels, 14, 9), kGreen);
  EXPECT_EQ(At(pixels, 17, 9), kGreen) << "mirrored";
  EXPECT_EQ(At(pixels, 22, 9), kRed) << "mirrored";
  EXPECT_EQ(At(pixels, 27, 9), kRed) << "turned clockwise: the left half on top";
  EXPECT_EQ(At(pixels, 27, 14), kGreen);
  EXPECT_EQ(At(pixels, 35, 9), kBlack) << "the empty tile";
  EXPECT_EQ(At(pixels, 9, 17), kBlue);
  EXPECT_EQ(At(pixels, 17, 17), kBlack) << "an index past the set";
  EXPECT_EQ(At(pixels, 25, 17), kGreen) << "bit 31 is masked off by the global mask";
}

TEST_F(TileMapDrawTest, ALayerPlacesTheMapAndTheElementMaskHidesIndices) {
  SetCells(2, 1, {3, 2});
  CLayer layer;
  layer.x = 32.0f;
  map_.x = 8.0f;
  map_.mask = ~2u;  // index 2 reads as 0, index 3 as 1
  TileMap_Draw(&layer, map_, 0.0f, 0.0f, 0.0f);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 41, 1), kRed);
  EXPECT_EQ(At(pixels, 49, 1), kBlack);
  EXPECT_EQ(At(pixels, 1, 1), kBlack);
}

TEST_F(TileMapDrawTest, CellsOutsideTheViewAreNotDrawnAndSingleTilesAre) {
  // A map far larger than the batch holds at once: only the view is drawn.
  SetCells(400, 400, std::vector<uint32_t>(160000, 3));
  Batch_Flush();
  const uint32_t before = Batch_GetCounters().frameVertices;
  TileMap_Draw(nullptr, map_, -800.0f, -800.0f, 0.0f);
  EXPECT_EQ(At(ReadTarget(), 63, 63), kBlue);
  // The view of 64 x 64 pixels meets at most 9 x 9 cells of 8 x 8.
  const uint32_t drawn = Batch_GetCounters().frameVertices - before;
  EXPECT_GT(drawn, 0u);
  EXPECT_LE(drawn, 9u * 9u * 6u);
  Clear(kBlack);
  TileMap_DrawTile(kTileSet, 1 | TILE_FLIP_BIT, 0, 40.0f, 40.0f, 0.0f);
  const std::vector<uint32_t> pixels = ReadTarget();
  EXPECT_EQ(At(pixels, 41, 41), kRed);
  EXPECT_EQ(At(pixels, 46, 41), kGreen);
  EXPECT_EQ(At(pixels, 49, 41), kBlack);
}

}  // namespace
