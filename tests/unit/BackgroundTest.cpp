// Backgrounds: the BGND records of the game data file, the table of
// backgrounds and its run-time additions, and images decoded into them.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "gamedata/tool/BackgroundChunkWriter.h"
#include "gamedata/tool/TextureChunkWriter.h"
#include "runtime/Background/Background_Main.h"
#include "runtime/Background/TileSet.h"
#include "runtime/DataStructures/DsMap.h"
#include "runtime/Graphics/Graphics_Bitmap32.h"
#include "runtime/Graphics_API/Texture.h"
#include "runtime/Graphics_API/VertexBatch.h"
#include "runtime/IO/Sandbox.h"
#include "runtime/Main/RunnerGlobals.h"
#include "runtime/Room/Layer.h"
#include "runtime/IO/AsyncRequests.h"
#include "runtime/Networking/HttpClient.h"
#include "tests/unit/LoopbackHttpServer.h"
#include "runtime/Run/GameData.h"
#include "tests/support/GameDataFixtures.h"
#include "tests/unit/DsTestSupport.h"
#include "tests/unit/ImageEncodeTestSupport.h"

namespace {

// A little-endian image built field by field.
struct Bytes {
  std::vector<uint8_t> data;
  explicit Bytes(size_t size) : data(size, 0) {}
  void U32(size_t at, uint32_t v) { std::memcpy(&data[at], &v, 4); }
  void U16(size_t at, uint16_t v) { std::memcpy(&data[at], &v, 2); }
  void Text(size_t at, const char* text) { std::memcpy(&data[at], text, std::strlen(text) + 1); }
};

bool LoadChunkAt(std::vector<uint8_t>& image, uint32_t payloadOffset, uint32_t payloadLength) {
  const DataView view(image.data(), uint32_t(image.size()));
  Chunk chunk{MakeChunkTag("BGND"), payloadOffset, DataView(image.data() + payloadOffset, payloadLength)};
  return Background_LoadChunk(chunk, view);
}

class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Background_FreeAll();
    saved_ = DebugConsole;
    DebugConsole = &debug_;
    savedLayerEra_ = NewDataFormat;
  }
  void TearDown() override {
    Background_Shutdown();
    DropAsyncRequests();
    DebugConsole = saved_;
    NewDataFormat = savedLayerEra_;
  }
  TextCaptureConsole debug_;
  tagIConsole* saved_ = nullptr;
  bool savedLayerEra_ = false;
};

// The chunk laid out from the record table by hand: three slots (the middle
// one empty); background 0 a tile set with 2 tiles of 2 frames, background
// 2 a plain image sharing the same entry.
std::vector<uint8_t> HandMadeChunk() {
  Bytes b(240);
  b.U32(0, 3);
  b.U32(4, 16);
  b.U32(8, 0);
  b.U32(12, 96);
  // Record 0 at 16.
  b.U32(16 + 0, 200);  // name
  b.U32(16 + 4, 1);    // transparent
  b.U32(16 + 8, 0);    // smooth
  b.U32(16 + 12, 1);   // preload
  b.U32(16 + 16, 160); // entry
  b.U32(16 + 20, 2);   // tile-set version
  const uint32_t tiles[] = {16, 8, 2, 3, 5, 2, 2};  // tile w, h, border x, y, columns, frames per tile, count
  for (int i = 0; i < 7; ++i) b.U32(16 + 24 + 4 * size_t(i), tiles[i]);
  b.U32(16 + 56, 0x89ABCDEF);  // frame time, low word first
  b.U32(16 + 60, 0x1);
  for (uint32_t i = 0; i < 4; ++i) b.U32(16 + 64 + 4 * i, 10 + i);
  // Record 2 at 96: no tile set.
  b.U32(96 + 0, 212);
  b.U32(96 + 8, 1);
  b.U32(96 + 16, 160);
  b.U32(96 + 20, 1);
  // The entry at 160: bounding size 40 x 30.
  const uint16_t entry[] = {0, 0, 40, 30, 0, 0, 40, 30, 40, 30, 0};
  for (int i = 0; i < 11; ++i) b.U16(160 + 2 * size_t(i), entry[i]);
  b.Text(200, "bg_tiles");
  b.Text(212, "bg_plain");
  return b.data;
}

TEST_F(BackgroundTest, RecordsReadFromTheirLayout) {
  NewDataFormat = true;
  std::vector<uint8_t> image = HandMadeChunk();
  ASSERT_TRUE(LoadChunkAt(image, 0, 16));
  ASSERT_EQ(3, Background_GetCount());
  EXPECT_FALSE(Background_Exists(1));
  EXPECT_STREQ("<undefined>", Background_GetName(1));
  EXPECT_STREQ("bg_tiles", Background_GetName(0));
  EXPECT_EQ(2, Background_FindByName("bg_plain"));

  const CBackground* tiles = Background_FromIndex(0);
  EXPECT_TRUE(tiles->GetTransparent());
  EXPECT_FALSE(tiles->GetSmooth());
  EXPECT_TRUE(tiles->GetPreload());
  EXPECT_EQ(40, tiles->GetWidth());
  EXPECT_EQ(30, tiles->GetHeight());
  EXPECT_EQ(image.data() + 160, reinterpret_cast<uint8_t*>(tiles->GetEntry()));
  EXPECT_FALSE(tiles->OwnsEntry());
  EXPECT_EQ(16, tiles->TileWidth());
  EXPECT_EQ(8, tiles->TileHeight());
  EXPECT_EQ(2, tiles->OutputBorderX());
  EXPECT_EQ(3, tiles->OutputBorderY());
  EXPECT_EQ(5, tiles->TileColumns());
  EXPECT_EQ(2, tiles->FramesPerTile());
  EXPECT_EQ(2, tiles->TileCount());
  EXPECT_EQ(int64_t(0x189ABCDEF), tiles->FrameTime());
  EXPECT_EQ(image.data() + 16 + 64, tiles->TileFrames());
  EXPECT_EQ(0, Background_FromIndex(2)->TileCount()) << "version 1 carries no tile set";
}

TEST_F(BackgroundTest, TileMapFramesAdvanceByTheTileSetsFrameTime) {
  NewDataFormat = true;
  std::vector<uint8_t> image = HandMadeChunk();
  const uint32_t quarterSecond = 250000;  // four frames a second
  std::memcpy(&image[16 + 56], &quarterSecond, 4);
  std::memset(&image[16 + 60], 0, 4);
  ASSERT_TRUE(LoadChunkAt(image, 0, 16));
  CLayerTilemapElement map;
  map.tileSet = 0;
  for (int step = 0; step < 20; ++step) AdvanceTileMapFrame(map, 60.0f);
  EXPECT_NEAR(20.0 / 15.0, map.frame, 1e-4) << "a fifteenth of a frame per step at 60 steps a second";
  for (int step = 0; step < 15; ++step) AdvanceTileMapFrame(map, 60.0f);
  EXPECT_NEAR(5.0 / 15.0, map.frame, 1e-4) << "wrapped by the two frames of each tile";

  // No frame time, no game speed or no tile set: the frame holds.
  CLayerTilemapElement still;
  still.tileSet = 2;
  AdvanceTileMapFrame(still, 60.0f);
  map.frame = 0.5f;
  AdvanceTileMapFrame(map, 0.0f);
  EXPECT_EQ(0.0f, still.frame);
  EXPECT_EQ(0.5f, map.frame);
}

TEST_F(BackgroundTest, TileMapsReadTheTileSetOfTheRecord) {
  NewDataFormat = true;
  std::vector<uint8_t> image = HandMadeChunk();
  ASSERT_TRUE(LoadChunkAt(image, 0, 16));
  TileSetInfo info;
  ASSERT_TRUE(TileSet_GetInfo(0, info));
  EXPECT_EQ(16, info.tileWidth);
  EXPECT_EQ(8, info.tileHeight);
  EXPECT_EQ(2, info.borderX);
  EXPECT_EQ(5, info.columns);
  EXPECT_EQ(2, info.framesPerTile);
  EXPECT_EQ(2, info.tileCount);
  ASSERT_NE(nullptr, info.tileFrames);
  EXPECT_EQ(13, info.tileFrames[3]);
  EXPECT_EQ(Background_FromIndex(0)->GetEntry(), info.entry);
  EXPECT_FALSE(TileSet_GetInfo(1, info)) << "an empty slot";
  EXPECT_FALSE(TileSet_GetInfo(9, info));
}

TEST_F(BackgroundTest, OlderFilesIgnoreTheTileSet) {
  NewDataFormat = false;
  std::vector<uint8_t> image = HandMadeChunk();
  ASSERT_TRUE(LoadChunkAt(image, 0, 16));
  EXPECT_EQ(0, Background_FromIndex(0)->TileWidth());
  EXPECT_EQ(nullptr, Background_FromIndex(0)->TileFrames());
}

TEST_F(BackgroundTest, RecordsThatLeaveTheFileAreRefused) {
  NewDataFormat = true;
  struct Damage {
    const char* name;
    size_t at;
    uint32_t value;
  } damages[] = {
      {"record offset", 12, 5000},
      {"entry offset", 96 + 16, 230},
      {"name offset", 96 + 0, 9999},
      {"tile count", 16 + 48, 0x40000000},
      {"negative tile count", 16 + 48, 0xFFFFFFFF},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<uint8_t> image = HandMadeChunk();
    std::memcpy(&image[d.at], &d.value, 4);
    EXPECT_FALSE(LoadChunkAt(image, 0, 16));
  }
}

TEST_F(BackgroundTest, WriterRoundTrip) {
  NewDataFormat = true;
  datawriter::GameDescription game = fixtures::MinimalGame();
  datawriter::BackgroundDescription tiles;
  tiles.name = "bg_sea";
  tiles.smooth = true;
  tiles.entry = 1;
  tiles.tileWidth = 32;
  tiles.tileHeight = 16;
  tiles.tileColumns = 4;
  tiles.framesPerTile = 3;
  tiles.tileCount = 1;
  tiles.frameTimeMicroseconds = 250000;
  tiles.tileFrames = {7, 8, 9};
  datawriter::BackgroundDescription plain;
  plain.name = "bg_sky";
  plain.entry = 0;
  game.extraChunks.push_back(datawriter::BackgroundChunk({tiles, std::nullopt, plain}));
  datawriter::TexturePageEntryDescription e0, e1;
  e0.boundingWidth = 64;
  e0.boundingHeight = 48;
  e1.boundingWidth = 128;
  e1.boundingHeight = 16;
  datawriter::AddTextureChunks(game, {}, {e0, e1});
  std::vector<uint8_t> image = fixtures::WriteImage(game);
  const auto bgnd = fixtures::FindChunk(image, "BGND");
  ASSERT_TRUE(bgnd.has_value());
  ASSERT_TRUE(LoadChunkAt(image, bgnd->payloadOffset, bgnd->payloadLength));
  ASSERT_EQ(3, Background_GetCount());
  EXPECT_EQ(0, Background_FindByName("bg_sea"));
  EXPECT_EQ(2, Background_FindByName("bg_sky"));
  const CBackground* sea = Background_FromIndex(0);
  EXPECT_TRUE(sea->GetSmooth());
  EXPECT_EQ(128, sea->GetWidth());
  EXPECT_EQ(16, sea->GetHeight());
  EXPECT_EQ(32, sea->TileWidth());
  EXPECT_EQ(4, sea->TileColumns());
  EXPECT_EQ(250000, sea->FrameTime());
  int32_t frames[3];
  std::memcpy(frames, sea->TileFrames(), sizeof frames);
  EXPECT_EQ(8, frames[1]);
  EXPECT_EQ(64, Background_GetWidth(2));
  EXPECT_EQ(48, Background_GetHeight(2));
}

TEST_F(BackgroundTest, TableGrowsByNamedSlotsAndNeverReusesThem) {
  Background_SetNamesForTesting({"same", "same"});
  EXPECT_EQ(0, Background_FindByName("same"));
  const int32_t added = Background_AddNew();
  EXPECT_EQ(2, added);
  EXPECT_STREQ("__newbackground2", Background_GetName(added));
  EXPECT_TRUE(Background_Delete(0));
  EXPECT_FALSE(Background_Delete(0));
  EXPECT_EQ(1, Background_FindByName("same")) << "a deleted slot is skipped";
  EXPECT_EQ(3, Background_GetCount());
  // Assigning onto the emptied slot makes a background there.
  Background_FromIndex(1)->CreateColour(5, 4, 0x0000FF, false);
  EXPECT_TRUE(Background_Assign(0, 1));
  EXPECT_EQ(5, Background_GetWidth(0));
  EXPECT_FALSE(Background_Assign(7, 1));
  EXPECT_FALSE(Background_Assign(0, 9));
  const int32_t copy = Background_Duplicate(1);
  EXPECT_EQ(3, copy);
  EXPECT_EQ(0xFF0000FFu, Background_FromIndex(copy)->GetBitmap()->Pixel(4, 3));
  EXPECT_EQ(-1, Background_Duplicate(99));
}

TEST_F(BackgroundTest, ColourOfSizeZeroKeepsItsSizeAndStretchedDrawingDrawsNothing) {
  CBackground b;
  b.CreateColour(0, 0, 0x00FF00, false);
  EXPECT_EQ(0, b.GetWidth());
  EXPECT_EQ(0, b.GetHeight());
  EXPECT_EQ(1, b.GetBitmap()->GetWidth());
  Batch_Flush();
  b.DrawStretched(0, 0, 10, 10, 0xFFFFFF, 1);
  EXPECT_EQ(0, Batch_PendingVertexCount());
  b.CreateColour(4, 2, 0x00FF00, false);
  ASSERT_TRUE(b.OwnsEntry());
  EXPECT_EQ(4, b.GetEntry()->boundingWidth);
  EXPECT_EQ(b.GetTexturePage(), b.GetEntry()->page);
}

TEST_F(BackgroundTest, DecodingFailuresAndOversizedImagesAreReported) {
  CBackground b;
  const uint8_t junk[] = {'J', 'U', 'N', 'K', 0, 1, 2, 3};
  EXPECT_FALSE(b.DecodeImage("junk.bin", junk, sizeof junk, false, false, false, true));
  EXPECT_NE(std::string::npos, debug_.text.find("Failed to decode background data in junk.bin\n"));
  EXPECT_EQ(nullptr, b.GetBitmap());
  EXPECT_EQ(-1, b.GetTexturePage());

  imagefixtures::PngSpec wide;
  wide.width = uint32_t(Texture_GetMaxSize()) + 100;
  wide.height = 3;
  wide.colourType = PNG_COLOR_TYPE_GRAY;
  wide.rows.assign(size_t(wide.width) * 3, 0x40);
  const std::vector<uint8_t> file = imagefixtures::EncodePng(wide);
  EXPECT_TRUE(b.DecodeImage("wide.png", file.data(), file.size(), false, false, false, true));
  char expected[128];
  std::snprintf(expected, sizeof expected,
                "Error creating background: image width or height exceeds maximum texture size of %d\n",
                Texture_GetMaxSize());
  EXPECT_NE(std::string::npos, debug_.text.find(expected));
  EXPECT_EQ(Texture_GetMaxSize(), b.GetWidth());
  EXPECT_EQ(3, b.GetHeight());
  EXPECT_EQ(0xFF0000FFu, b.GetBitmap()->Pixel(7, 1)) << "filled with the placeholder colour";
}

TEST_F(BackgroundTest, FilesLoadFromTheSaveAreaKeepingAlphaUnlessTheBackgroundIsRemoved) {
  fixtures::TempFolder folder;
  SetSaveAreaFolder(folder.Path().c_str());
  imagefixtures::PngSpec spec;
  spec.width = 2;
  spec.colourType = PNG_COLOR_TYPE_PALETTE;
  spec.palette = {{255, 0, 0}, {0, 0, 255}};
  spec.paletteAlpha = {255, 0};
  spec.rows = {1, 0};
  fixtures::WriteFile(folder.File("pic.png"), imagefixtures::EncodePng(spec));

  const int32_t kept = AddBackgroundFromFile("pic.png", false, false, false);
  ASSERT_EQ(0, kept);
  EXPECT_EQ(0x00FF0000u, Background_FromIndex(kept)->GetBitmap()->Pixel(0, 0)) << "transparent blue stays";
  EXPECT_EQ(0xFF0000FFu, Background_FromIndex(kept)->GetBitmap()->Pixel(1, 0));
  // Removing the background keys on the bottom-left pixel's colour.
  const int32_t removed = AddBackgroundFromFile("pic.png", true, false, false);
  EXPECT_EQ(0x000000FFu, Background_FromIndex(removed)->GetBitmap()->Pixel(0, 0));
  EXPECT_TRUE(Background_FromIndex(removed)->GetTransparent());
  EXPECT_EQ(-1, AddBackgroundFromFile("missing.png", false, false, false));
  EXPECT_EQ(-1, AddBackgroundFromFile(nullptr, false, false, false));
  EXPECT_FALSE(ReplaceBackgroundFromFile(7, "pic.png", false, false, false));
  EXPECT_TRUE(ReplaceBackgroundAlphaFromFile(kept, "pic.png", false));
  EXPECT_EQ(2, Background_GetCount());
  SetSaveAreaFolder(nullptr);
}

TEST_F(BackgroundTest, UrlLoadsAnswerAtOnceAndDecodeWhenTheBytesArrive) {
  imagefixtures::GifSpec gif;
  gif.screenWidth = gif.width = 2;
  gif.colours = {{1, 2, 3}, {4, 5, 6}};
  gif.indices = {0, 1};
  const std::vector<uint8_t> bytes = imagefixtures::EncodeGif(gif);
  const std::string image(bytes.begin(), bytes.end());
  LoopbackHttpServer server([&](const RecordedHttpRequest& request) {
    return LoopbackHttpServer::Response(request.path == "/a.gif" ? 200 : 404, image);
  });
  const int32_t index = AddBackgroundFromFile(server.Url("/a.gif").c_str(), false, false, false);
  const int32_t missing = AddBackgroundFromFile(server.Url("/gone.gif").c_str(), false, false, false);
  ASSERT_EQ(0, index);
  EXPECT_EQ(0, Background_GetWidth(index)) << "empty until the image arrives";
  for (int i = 0; i < 5000 && CountAsyncRequests() > 0; ++i) {
    ProcessAsyncEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(2, Background_GetWidth(index));
  EXPECT_EQ(0, Background_GetWidth(missing)) << "only a 200 answer is decoded";
}

TEST_F(BackgroundTest, AssignSharesTheFileEntryAndAlphaNeedsTwoBitmaps) {
  NewDataFormat = true;
  std::vector<uint8_t> image = HandMadeChunk();
  ASSERT_TRUE(LoadChunkAt(image, 0, 16));
  CBackground copy;
  copy.Assign(Background_FromIndex(2));
  EXPECT_EQ(Background_FromIndex(2)->GetEntry(), copy.GetEntry());
  EXPECT_EQ(nullptr, copy.GetBitmap());
  CBackground mask;
  mask.CreateColour(2, 2, 0x808080, false);
  copy.SetAlphaFromBackground(&mask);
  EXPECT_NE(std::string::npos, debug_.text.find("Both bitmaps need to be duplicated first\n"));
}

}  // namespace
